#include "core/app/AppManager.h"

#include <filesystem>
#include <fstream>

#include "core/storage/FileManager.h"
#include "core/ui/ForceScreenOrientation.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"

namespace varko {

namespace fs = std::filesystem;

namespace {
Handle<Component>& InstanceSlot() {
  static Handle<Component> instance;
  return instance;
}
std::map<std::string, AppManager::StartupStep>& Steps() {
  static std::map<std::string, AppManager::StartupStep> steps;
  return steps;
}
Config& ConfigSlot() {
  static Config config;
  return config;
}
AppManager::Services& ServicesSlot() {
  static AppManager::Services services;
  return services;
}
}  // namespace

AppManager::AppManager() : versionFileName("dmVyc2lvbg==") {}

AppManager* AppManager::GetInstance() {
  if (Component* c = InstanceSlot().Get()) return static_cast<AppManager*>(c);
  return nullptr;
}

void AppManager::ResetProcessState() {
  InstanceSlot() = {};
  appWasInit = false;
  wrapperURL.clear();
  currentPlataform = Plataform::Standalone;
  firstTimeInScene = true;
}

void AppManager::RegisterStartupStep(const std::string& managerType, StartupStep step) {
  Steps()[managerType] = std::move(step);
}

const std::vector<std::string>& AppManager::StartupOrder() {
  static const std::vector<std::string> order = {
      "ContentManager",      "FileManager",         "Database",          "InterfaceManager",
      "LocalizationManager", "DownloadManager",     "InternetManager",   "AccountManager",
      "DirectChatManager",   "NotificationManager", "VehicleRegisterManager", "ARManager",
      "VehicleManager",      "AwsUploadManager",    "Camera360Manager"};
  return order;
}

void AppManager::SetConfiguration(Config config) { ConfigSlot() = std::move(config); }
const Config& AppManager::configuration() { return ConfigSlot(); }
void AppManager::SetServices(Services services) { ServicesSlot() = services; }
const AppManager::Services& AppManager::services() { return ServicesSlot(); }

void AppManager::Awake() {
  // Every application object, the first and each one a later scene brings, starts here.
  runtime().device().SetRunInBackground(true);
  Init();
}

void AppManager::Init() {
  AppManager* earlier = GetInstance();
  if (CheckExistManager(earlier ? earlier->gameObject() : nullptr)) {
    // A newcomer from a scene load: hand this scene's navigator settings to the survivor.
    InterfaceManager* mine = GetInterfaceManager();
    InterfaceManager* survivor = earlier->GetInterfaceManager();
    CopyComponent(*mine, *survivor, {"interfaceHistoricTree"});
    survivor->Init(false);
    return;
  }
  InstanceSlot() = handle();
  if (!_sceneHandlerRegistered) {
    _sceneHandlerRegistered = true;
    auto self = handleAs<AppManager>();
    runtime().sceneLoadedHandlers.push_back([self](Scene& scene) {
      if (AppManager* a = self.Get()) a->OnLevelFinishedLoading(scene);
    });
  }
  SetPlataform("true");
  wrapperURL = configuration().GetString("api.productionBaseUrl");
  for (const std::string& name : StartupOrder()) {
    auto it = Steps().find(name);
    if (it != Steps().end() && it->second) it->second(*this);
  }
  CheckCurrentVersion();
}

void AppManager::SetPlataform(const std::string& isMobilePlatform) {
  currentPlataform = isMobilePlatform == "true" ? Plataform::Mobile : Plataform::Standalone;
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
    firstTimeInScene = false;
  buildIndex = scene.buildIndex();
}

}  // namespace varko
