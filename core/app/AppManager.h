#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/BaseManager.h"
#include "core/model/AppRecords.h"
#include "platform/config/Config.h"
#include "platform/net/HttpClient.h"

namespace varko {

class Database;
class InterfaceManager;
class FileManager;
class DebugManager;
class LocalizationManager;
class WebManager;
class DownloadManager;
class InternetManager;
class AccountManager;
class BranchManager;
class DirectChatManager;
class NotificationManager;
class VehicleRegisterManager;
class ARManager;
class VehicleManager;
class AwsUploadManager;
class Camera360Manager;

enum class Plataform { Standalone = 0, Mobile = 1 };

// The application object: lives for the whole process, owns every manager and runs start-up.
// Each manager getter is defined beside its manager, so this file needs none of their headers.
class AppManager : public BaseManager {
 public:
  static constexpr bool DEV_MODE = false;
  static inline bool appWasInit = false;
  static inline std::string wrapperURL;
  static inline Plataform currentPlataform = Plataform::Standalone;
  static inline bool firstTimeInScene = true;
  static bool FirstTimeInScene() { return firstTimeInScene; }

  // The application object, found by the name "AppManager" when not recorded yet.
  static AppManager* GetInstance();
  // Forgets process-wide state; the harness calls it between scenario runs.
  static void ResetProcessState();

  // Start-up steps in the order of the start-up table; each area registers its own step under
  // its manager's type name. Unregistered steps are skipped.
  using StartupStep = std::function<void(AppManager&)>;
  static void RegisterStartupStep(const std::string& managerType, StartupStep step);
  static const std::vector<std::string>& StartupOrder();

  // The configuration supplied with the build; set once by the program before the first scene.
  static void SetConfiguration(Config config);
  static const Config& configuration();

  // Platform services the program hands to the application at start-up.
  struct Services {
    platform::net::HttpClient* http = nullptr;
  };
  static void SetServices(Services services);
  static const Services& services();

  Database* GetDatabase();
  InterfaceManager* GetInterfaceManager();
  FileManager* GetFileManager();
  DebugManager* GetDebugManager();
  LocalizationManager* GetLocalizationManager();
  WebManager* GetWebManager();
  DownloadManager* GetDownloadManager();
  InternetManager* GetInternetManager();
  AccountManager* GetAccountManager();
  BranchManager* GetBranchManager();
  DirectChatManager* GetDirectChatManager();
  NotificationManager* GetNotificationManager();
  VehicleRegisterManager* GetVehicleRegisterManager();
  ARManager* GetARManager();
  VehicleManager* GetVehicleManager();
  AwsUploadManager* GetAwsUploadManager();
  Camera360Manager* GetCamera360Manager();

  void Init() override;
  void SetPlataform(const std::string& isMobilePlatform);
  // Wipes the persistent folder on the first run (no version file yet) and writes the file.
  void CheckCurrentVersion();
  void OnLevelFinishedLoading(Scene& scene);
  // The version check: posts "App/getLatestVersionAndroid", sets appInfo, the base address and
  // the country from the reply, and ends after calling `callback` with appInfo.
  Task CheckApp(std::function<void(const DatabaseModel::AppInfo&)> callback);

  DatabaseModel::AppInfo appInfo;
  int buildIndex = 0;
  const std::string versionFileName;

  AppManager();

  // Cached getter used by the manager-specific getters.
  template <class T>
  T* Cached(Handle<Component>& cache, const std::string& typeName) {
    if (Component* c = cache.Get()) return static_cast<T*>(c);
    T* t = GetManager<T>(typeName);
    cache = t->handle();
    return t;
  }

 protected:
  void Awake() override;

 private:
  Handle<Component> _database, _interfaceManager, _fileManager, _debugManager, _localizationManager,
      _webManager, _downloadManager, _internetManager, _accountManager, _branchManager,
      _directChatManager, _notificationManager, _vehicleRegisterManager, _arManager, _vehicleManager,
      _awsUploadManager, _camera360Manager;
  bool _sceneHandlerRegistered = false;

  friend struct AppManagerCaches;
};

// Gives a manager's own .cpp access to its cache slot in the application object.
struct AppManagerCaches {
  static Handle<Component>& Database(AppManager& a) { return a._database; }
  static Handle<Component>& InterfaceManager(AppManager& a) { return a._interfaceManager; }
  static Handle<Component>& FileManager(AppManager& a) { return a._fileManager; }
  static Handle<Component>& DebugManager(AppManager& a) { return a._debugManager; }
  static Handle<Component>& LocalizationManager(AppManager& a) { return a._localizationManager; }
  static Handle<Component>& WebManager(AppManager& a) { return a._webManager; }
  static Handle<Component>& DownloadManager(AppManager& a) { return a._downloadManager; }
  static Handle<Component>& InternetManager(AppManager& a) { return a._internetManager; }
  static Handle<Component>& AccountManager(AppManager& a) { return a._accountManager; }
  static Handle<Component>& BranchManager(AppManager& a) { return a._branchManager; }
  static Handle<Component>& DirectChatManager(AppManager& a) { return a._directChatManager; }
  static Handle<Component>& NotificationManager(AppManager& a) { return a._notificationManager; }
  static Handle<Component>& VehicleRegisterManager(AppManager& a) { return a._vehicleRegisterManager; }
  static Handle<Component>& ARManager(AppManager& a) { return a._arManager; }
  static Handle<Component>& VehicleManager(AppManager& a) { return a._vehicleManager; }
  static Handle<Component>& AwsUploadManager(AppManager& a) { return a._awsUploadManager; }
  static Handle<Component>& Camera360Manager(AppManager& a) { return a._camera360Manager; }
};

// Defines AppManager::Get<Type>() in the manager's own source file.
#define VARKO_DEFINE_MANAGER_GETTER(Type) \
  Type* AppManager::Get##Type() { return Cached<Type>(AppManagerCaches::Type(*this), #Type); }

}  // namespace varko
