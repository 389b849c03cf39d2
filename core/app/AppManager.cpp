#include "core/app/AppManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/app/DebugManager.h"
#include "core/net/AwsUploadManager.h"
#include "core/net/Database.h"
#include "core/net/DownloadManager.h"
#include "core/net/InternetManager.h"
#include "core/net/VehicleManager.h"
#include "core/net/WebManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/ForceScreenOrientation.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"

namespace varko {

namespace fs = std::filesystem;

AppManager::AppManager() : versionFileName("dmVyc2lvbg==") {}

AppManager* AppManager::GetInstance(Runtime& runtime) {
  if (Component* c = AppContext::Of(runtime).instance.Get()) return static_cast<AppManager*>(c);
  if (Object* o = runtime.FindObject("AppManager")) return o->GetComponent<AppManager>();
  return nullptr;
}

const std::vector<std::string>& AppManager::StartupOrder() {
  static const std::vector<std::string> order = {
      "ContentManager",      "FileManager",         "Database",          "InterfaceManager",
      "LocalizationManager", "DownloadManager",     "InternetManager",   "AccountManager",
      "DirectChatManager",   "NotificationManager", "VehicleRegisterManager", "ARManager",
      "VehicleManager",      "AwsUploadManager",    "Camera360Manager"};
  return order;
}

Database* AppManager::GetDatabase() { return Manager<Database>("Database"); }
InterfaceManager* AppManager::GetInterfaceManager() { return Manager<InterfaceManager>("InterfaceManager"); }
FileManager* AppManager::GetFileManager() { return Manager<FileManager>("FileManager"); }
DebugManager* AppManager::GetDebugManager() { return Manager<DebugManager>("DebugManager"); }
LocalizationManager* AppManager::GetLocalizationManager() { return Manager<LocalizationManager>("LocalizationManager"); }
WebManager* AppManager::GetWebManager() { return Manager<WebManager>("WebManager"); }
DownloadManager* AppManager::GetDownloadManager() { return Manager<DownloadManager>("DownloadManager"); }
InternetManager* AppManager::GetInternetManager() { return Manager<InternetManager>("InternetManager"); }
VehicleManager* AppManager::GetVehicleManager() { return Manager<VehicleManager>("VehicleManager"); }
AwsUploadManager* AppManager::GetAwsUploadManager() { return Manager<AwsUploadManager>("AwsUploadManager"); }

void AppManager::Awake() {
  // Every application object, the first and each one a later scene brings, starts here.
  runtime().device().SetRunInBackground(true);
  Init();
}

void AppManager::Init() {
  AppContext& ctx = context();
  AppManager* earlier = static_cast<AppManager*>(ctx.instance.Get());
  if (CheckExistManager(earlier ? earlier->gameObject() : nullptr)) {
    // A newcomer from a scene load: hand this scene's navigator settings to the survivor.
    InterfaceManager* mine = GetInterfaceManager();
    InterfaceManager* survivor = earlier->GetInterfaceManager();
    CopyComponent(*mine, *survivor, {"interfaceHistoricTree"});
    survivor->Init(false);
    return;
  }
  ctx.instance = handle();
  if (!_sceneHandlerRegistered) {
    _sceneHandlerRegistered = true;
    auto self = handleAs<AppManager>();
    runtime().sceneLoadedHandlers.push_back([self](Scene& scene) {
      if (AppManager* a = self.Get()) a->OnLevelFinishedLoading(scene);
    });
  }
  SetPlataform("true");
  ctx.wrapperURL = configuration().GetString("api.productionBaseUrl");
  for (const std::string& name : StartupOrder()) {
    auto it = ctx.startupSteps.find(name);
    if (it != ctx.startupSteps.end() && it->second) it->second(*this);
  }
  // Managers of areas added later than the table follow it, in the order of their names, so a
  // new area registers its step without an edit here.
  const std::vector<std::string>& table = StartupOrder();
  for (const auto& [name, step] : ctx.startupSteps)
    if (step && std::find(table.begin(), table.end(), name) == table.end()) step(*this);
  // A contract the program needs and no area provided would fail later, silently: stop here.
  _missingContracts = ctx.contracts.Missing();
  for (const std::string& name : _missingContracts)
    Log::Error("Start-up stopped: nothing provides the contract " + name);
  if (!_missingContracts.empty()) return;
  CheckCurrentVersion();
}

void AppManager::SetPlataform(const std::string& isMobilePlatform) {
  context().currentPlataform = isMobilePlatform == "true" ? Plataform::Mobile : Plataform::Standalone;
}

void AppManager::CheckCurrentVersion() {
  FileManager* files = GetFileManager();
  std::optional<fs::path> path = files->ResolvePath(versionFileName + ".json");
  if (!path) return;
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(*path, ec).type();
  if (type == fs::file_type::regular && std::ifstream(*path, std::ios::binary).is_open()) return;
  if (type == fs::file_type::not_found) {
    // First run (or the data were cleared): start from an empty persistent folder.
    files->RemoveFolder("", false);
  } else {
    // Something unreadable stands where the version file belongs (a folder, a link, a file that
    // cannot be opened): this is not a first run. Only that entry is replaced; a link is removed
    // without following it, a folder only when empty.
    Log::Error("version file unreadable; it is rewritten and nothing else is removed");
    if (type != fs::file_type::regular) fs::remove(*path, ec);
  }
  files->SaveTextFile(versionFileName, configuration().GetString("appVersion"), "", true, false, "json");
}

void AppManager::OnLevelFinishedLoading(Scene& scene) {
  if (scene.buildIndex() == 0)
    ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  else
    context().firstTimeInScene = false;
  buildIndex = scene.buildIndex();
}

}  // namespace varko
