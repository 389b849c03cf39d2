#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/AppContext.h"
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
class VehicleManager;
class AwsUploadManager;

// The application object: lives for the whole process, owns every manager and runs start-up.
// Its process-wide state lives in the runtime's AppContext. The core's own managers have typed
// getters; another area's manager is reached with Manager<T>() (T names its object with a
// `static constexpr const char* kTypeName`), and what the core asks of another area goes
// through a contract: the area provides it (`Provide<AccountsContract>(manager)`) from its
// start-up step, the core asks `Get<AccountsContract>()`.
class AppManager : public BaseManager {
 public:
  static constexpr bool DEV_MODE = false;

  // The application object of this runtime: the one recorded at its start-up, else the active
  // object named "AppManager".
  static AppManager* GetInstance(Runtime& runtime);

  using StartupStep = AppContext::StartupStep;
  static const std::vector<std::string>& StartupOrder();

  AppContext& context() { return AppContext::Of(runtime()); }
  const Config& configuration() { return context().config; }
  const AppServices& services() { return context().services; }

  // Contracts between areas.
  template <class C>
  void Provide(C& impl) { context().contracts.Provide<C>(impl); }
  template <class C>
  void ProvideOnDemand(std::function<C*()> make) { context().contracts.ProvideOnDemand<C>(std::move(make)); }
  template <class C>
  C* Get() { return context().contracts.Get<C>(); }
  // The contracts required and not provided when start-up ran; empty when start-up went on.
  const std::vector<std::string>& missingContracts() const { return _missingContracts; }
  bool startupStopped() const { return !_missingContracts.empty(); }

  Database* GetDatabase();
  InterfaceManager* GetInterfaceManager();
  FileManager* GetFileManager();
  DebugManager* GetDebugManager();
  LocalizationManager* GetLocalizationManager();
  WebManager* GetWebManager();
  DownloadManager* GetDownloadManager();
  InternetManager* GetInternetManager();
  VehicleManager* GetVehicleManager();
  AwsUploadManager* GetAwsUploadManager();

  // The manager of type T on its child object named T::kTypeName, created on first request.
  template <class T>
  T* Manager() { return Manager<T>(T::kTypeName); }
  template <class T>
  T* Manager(const std::string& typeName) {
    Handle<Component>& cache = _managers[typeName];
    if (Component* c = cache.Get()) return static_cast<T*>(c);
    T* t = GetManager<T>(typeName);
    cache = t->handle();
    return t;
  }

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

 protected:
  void Awake() override;

 private:
  std::map<std::string, Handle<Component>> _managers;
  std::vector<std::string> _missingContracts;
  bool _sceneHandlerRegistered = false;
};

}  // namespace varko
