#include "core/app/ContentManager.h"

#include <vector>

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace varko {

namespace {
struct State {
  std::vector<std::function<void()>> cleaners;
  int cleanCount = 0;
  std::string persistent;
  std::string temporary;
};
State& S() {
  static State s;
  return s;
}

Task LoadAppTask(AppManager* app, std::string scene, std::function<void()> onIsDone) {
  InterfaceManager* nav = app->GetInterfaceManager();
  nav->SetInterface("Loading", false, false);
  nav->AddHistoric(InterfaceManager::InterfaceHistoric(nav->GetCurrentSceneName(),
                                                       InterfaceManager::InterfaceHistoric::HistoricType::Scene));
  co_await WaitForSeconds(1);
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  Runtime& rt = app->runtime();
  Scene* before = rt.activeScene();
  if (!rt.LoadScene(scene)) co_return;
  auto loaded = [&rt, before] { return rt.activeScene() != before; };
  co_await WaitUntil(loaded);
  if (onIsDone) onIsDone();
}
Task LoadGenericTask(AppManager* app, Task task, std::function<void()> onIsDone) {
  InterfaceManager* nav = app->GetInterfaceManager();
  nav->SetInterface("Loading", false, false);
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  if (task.Valid()) co_await task;
  if (onIsDone) onIsDone();
  if (nav->GetActiveInterface() == "Loading") nav->DeactivateInterface("Loading");
}

std::string Translate(const char* key) {
  AppManager* app = AppManager::GetInstance();
  if (!app) return key;
  return app->GetLocalizationManager()->GetValue(key);
}
}  // namespace

void ContentManager::ClearTextureArray(std::vector<platform::media::TextureHandle>* textures, bool cleanMemory) {
  if (textures)
    for (const auto& texture : *textures)
      if (texture) texture.Destroy();
  if (cleanMemory) CleanMemory();
}

std::string ContentManager::GetStandardConnectionErrorMessage() { return Translate("connection-error"); }
std::string ContentManager::GetStandardServerErrorMessage() { return Translate("server-error"); }

void ContentManager::LoadGeneric(Task task, std::function<void()> onIsDone) {
  AppManager* app = AppManager::GetInstance();
  if (!app) return;
  app->StartCoroutine(LoadGenericTask(app, std::move(task), std::move(onIsDone)));
}

void ContentManager::Init(Runtime& runtime) {
  runtime.device().OnLowMemory([] { CleanMemory(); });
}

void ContentManager::CleanMemory() {
  ++S().cleanCount;
  for (auto& c : S().cleaners) c();
}

void ContentManager::AddMemoryCleaner(std::function<void()> cleaner) { S().cleaners.push_back(std::move(cleaner)); }
int ContentManager::cleanMemoryCount() { return S().cleanCount; }

std::string ContentManager::MEDIAS_LINK() { return AppManager::configuration().GetString("mediaHost"); }

std::string ContentManager::DocumentsPath() { return S().persistent + "/"; }
std::string ContentManager::TempPath() { return S().temporary; }
void ContentManager::SetRoots(std::string persistentRoot, std::string temporaryRoot) {
  S().persistent = std::move(persistentRoot);
  S().temporary = std::move(temporaryRoot);
}

void ContentManager::LoadApp(const std::string& scene, std::function<void()> onIsDone) {
  AppManager* app = AppManager::GetInstance();
  if (!app) return;
  app->StartCoroutine(LoadAppTask(app, scene, std::move(onIsDone)));
}

void ContentManager::ResetForTests() {
  S().cleaners.clear();
  S().cleanCount = 0;
}

}  // namespace varko
