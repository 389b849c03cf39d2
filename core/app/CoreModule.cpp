#include "core/app/CoreModule.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/DebugManager.h"
#include "core/net/AwsUploadManager.h"
#include "core/app/SplashScreenView.h"
#include "core/app/UpdateAppView.h"
#include "core/net/Database.h"
#include "core/net/DownloadManager.h"
#include "core/net/InternetManager.h"
#include "core/ui/DownloadImageTest.h"
#include "core/net/WebManager.h"
#include "core/net/VehicleManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiComponents.h"
#include "core/ui/BackButton.h"
#include "core/ui/BottomBar.h"
#include "core/ui/MenuCell.h"
#include "core/ui/MenuView.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"

namespace varko {

void RegisterCoreModule(ComponentRegistry& registry) {
  RegisterUiComponents(registry);
  registry.Register<Localize>("Localize");
  registry.Register<AppManager>("AppManager");
  registry.Register<InterfaceManager>("InterfaceManager");
  registry.Register<DebugManager>("DebugManager");
  registry.Register<Database>("Database");
  registry.Register<FileManager>("FileManager");
  registry.Register<DownloadManager>("DownloadManager");
  registry.Register<LocalizationManager>("LocalizationManager");
  registry.Register<VehicleManager>("VehicleManager");
  registry.Register<ViewBase>("ViewBase");
  registry.Register<BackButton>("BackButton");
  registry.Register<AwsUploadManager>("AwsUploadManager");
  registry.Register<InternetManager>("InternetManager");
  registry.Register<WebManager>("WebManager");
  registry.Register<DownloadImageTest>("DownloadImageTest");
  registry.Register<SplashScreenView>("SplashScreenView");
  registry.Register<UpdateAppView>("UpdateAppView");
  registry.Register<BottomBar>("BottomBar");
  registry.Register<MenuCell>("MenuCell");
  registry.Register<MenuView>("MenuView");
  registry.Register<MenuButton>("MenuButton");
  AppManager::RegisterStartupStep("ContentManager", [](AppManager& a) { ContentManager::Init(a.runtime()); });
  AppManager::RegisterStartupStep("FileManager", [](AppManager& a) {
    // Roots and the state-file cipher come from the host and the configuration. HTTPS
    // certificate validation is the HTTP layer's standard one and needs no set-up here.
    FileManager* files = a.GetFileManager();
    std::string docs = ContentManager::DocumentsPath();
    files->SetRoots(docs.substr(0, docs.size() - 1), ContentManager::TempPath());
    const Config& c = AppManager::configuration();
    files->SetSecurity(Quillon::Utils::SecurityUtils(c.GetString("fileEncryption.password"),
                                                     c.GetString("fileEncryption.salt")));
  });
  AppManager::RegisterStartupStep("Database", [](AppManager& a) { a.GetDatabase()->Init(); });
  AppManager::RegisterStartupStep("InterfaceManager", [](AppManager& a) { a.GetInterfaceManager()->Init(true); });
  AppManager::RegisterStartupStep("LocalizationManager", [](AppManager& a) {
    a.GetLocalizationManager()->Connect({a.GetFileManager(), a.GetDatabase(), a.GetDownloadManager(),
                                         &a.runtime().device(),
                                         LocalizationManager::BuiltInTablePath(AppManager::configuration())});
  });
  AppManager::RegisterStartupStep("DownloadManager", [](AppManager& a) { a.GetDownloadManager()->Init(); });
  AppManager::RegisterStartupStep("InternetManager", [](AppManager& a) { a.GetInternetManager()->Init(); });
  AppManager::RegisterStartupStep("AwsUploadManager", [](AppManager& a) { a.GetAwsUploadManager(); });
  AppManager::RegisterStartupStep("VehicleManager", [](AppManager& a) { a.GetVehicleManager()->Init(); });
}

}  // namespace varko
