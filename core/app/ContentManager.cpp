/*
 * Runs scene loads and long tasks as coroutines on the application object behind the "Loading"
 * screen, and gives decoded media and registered caches a common way to release memory. Counters,
 * cleaners, configuration and storage roots come from the runtime's AppContext, while the media
 * budget is a runtime service built on first request. Init connects the device's low-memory
 * warning to the same cleaning that other callers start directly.
 */
#include "core/app/ContentManager.h"

#include <vector>

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace varko {

namespace {
// The scene name and callback are taken by value because the coroutine is still running after its
// caller's arguments are gone.
Task LoadAppTask(AppManager* app, std::string scene, std::function<void()> onIsDone) {
  InterfaceManager* nav = app->GetInterfaceManager();
  nav->SetInterface("Loading", false, false);
  nav->AddHistoric(InterfaceManager::InterfaceHistoric(nav->GetCurrentSceneName(),
                                                       InterfaceManager::InterfaceHistoric::HistoricType::Scene));
  co_await WaitForSeconds(1);
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  Runtime& rt = app->runtime();
  // Noted before the load starts, since the wait below recognises the new scene by the active one
  // no longer being this one.
  Scene* before = rt.activeScene();
  // When the load is refused the coroutine ends here and onIsDone does not run.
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
  // An invalid task is skipped, yet onIsDone still runs and "Loading" is still taken down.
  if (task.Valid()) co_await task;
  if (onIsDone) onIsDone();
  // Checked after the callback, which may itself have opened another screen; that screen is then
  // left alone.
  if (nav->GetActiveInterface() == "Loading") nav->DeactivateInterface("Loading");
}

std::string Translate(Runtime& runtime, const char* key) {
  AppManager* app = AppManager::GetInstance(runtime);
  // Without an application object the key itself, such as "server-error", becomes the text.
  if (!app) return key;
  return app->GetLocalizationManager()->GetValue(key);
}
}  // namespace

void ContentManager::ClearTextureArray(Runtime& runtime, std::vector<platform::media::TextureHandle>* textures, bool cleanMemory) {
  if (textures)
    for (const auto& texture : *textures)
      if (texture) texture.Destroy();
  if (cleanMemory) CleanMemory(runtime);
}

std::string ContentManager::GetStandardConnectionErrorMessage(Runtime& runtime) {
  return Translate(runtime, "connection-error");
}
std::string ContentManager::GetStandardServerErrorMessage(Runtime& runtime) { return Translate(runtime, "server-error"); }

void ContentManager::LoadGeneric(Runtime& runtime, Task task, std::function<void()> onIsDone) {
  AppManager* app = AppManager::GetInstance(runtime);
  if (!app) return;
  app->StartCoroutine(LoadGenericTask(app, std::move(task), std::move(onIsDone)));
}

void ContentManager::Init(Runtime& runtime) {
  // The device may outlive this runtime: the handler reaches it only while its app lives.
  AppManager* app = AppManager::GetInstance(runtime);
  Handle<AppManager> owner = app ? app->handleAs<AppManager>() : Handle<AppManager>();
  runtime.device().OnLowMemory([owner] {
    if (AppManager* a = owner.Get()) {
      // Goes further than CleanMemory, which spares unused media up to the retained amount; under
      // a low-memory warning that reserve is given up as well.
      MediaBudget(a->runtime()).ReleaseUnused();
      CleanMemory(a->runtime());
    }
  });
}

void ContentManager::CleanMemory(Runtime& runtime) {
  AppContext& ctx = AppContext::Of(runtime);
  ++ctx.cleanMemoryCount;
  // Runs at every screen switch: the decoded pictures most recently used stay, up to the budget's
  // retained bytes, so a page opened again does not decode them again.
  platform::media::MediaBudget& budget = MediaBudget(runtime);
  budget.ReleaseUnusedBeyond(budget.Retained());
  for (auto& c : ctx.memoryCleaners) c();
}

platform::media::MediaBudget& ContentManager::MediaBudget(Runtime& runtime) {
  // The configuration is read only when the budget is created; later calls return the existing
  // service.
  if (auto* budget = runtime.GetService<platform::media::MediaBudget>()) return *budget;
  const Config& config = AppContext::Of(runtime).config;
  const double limit = config.GetNumber("limits.mediaBytes", 0);
  auto& budget = runtime.SetService(std::make_shared<platform::media::MediaBudget>(
      limit >= 1 && limit < 1e15 ? static_cast<std::size_t>(limit) : platform::media::MediaBudget::DEFAULT_LIMIT_BYTES));
  // Here 0 is a valid setting that retains nothing, so -1 stands for a missing value and leaves
  // the budget's own figure in place.
  const double retained = config.GetNumber("limits.retainedMediaBytes", -1);
  if (retained >= 0 && retained < 1e15) budget.SetRetained(static_cast<std::size_t>(retained));
  return budget;
}

void ContentManager::AddMemoryCleaner(Runtime& runtime, std::function<void()> cleaner) {
  AppContext::Of(runtime).memoryCleaners.push_back(std::move(cleaner));
}
int ContentManager::cleanMemoryCount(Runtime& runtime) { return AppContext::Of(runtime).cleanMemoryCount; }

std::string ContentManager::MEDIAS_LINK(Runtime& runtime) { return AppContext::Of(runtime).config.GetString("mediaHost"); }

std::string ContentManager::DocumentsPath(Runtime& runtime) { return AppContext::Of(runtime).persistentRoot + "/"; }
std::string ContentManager::TempPath(Runtime& runtime) { return AppContext::Of(runtime).temporaryRoot; }

void ContentManager::LoadApp(Runtime& runtime, const std::string& scene, std::function<void()> onIsDone) {
  AppManager* app = AppManager::GetInstance(runtime);
  if (!app) return;
  app->StartCoroutine(LoadAppTask(app, scene, std::move(onIsDone)));
}

}  // namespace varko
