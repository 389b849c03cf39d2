/*
 * Lists the core's component types and the start-up steps that bring its managers into use. Types
 * go into the registry under a text name. Steps are lambdas that work on the AppManager they are
 * given, so registering needs no manager to exist. The steps wire managers to each other: the file
 * manager receives its roots, media budget and cipher, and the translations receive the file
 * manager, database, download manager and device. The contracts named at the end must be provided
 * by other modules.
 */
#include "core/app/CoreModule.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/app/Country.h"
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
#include "core/ui/BackClosesOverlay.h"
#include "core/ui/BottomBar.h"
#include "core/ui/MenuCell.h"
#include "core/ui/MenuButton.h"
#include "core/ui/MenuView.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"

namespace varko {

void RegisterCoreModule(ModuleRegistration& module) {
  ComponentRegistry& registry = module.components;
  RegisterUiComponents(registry);
  // The text repeats the C++ type's name but is not derived from it: renaming a class leaves its
  // registered name as it was until the text is changed too.
  registry.Register<Localize>("Localize");
  registry.Register<AppManager>("AppManager");
  registry.Register<InterfaceManager>("InterfaceManager");
  registry.Register<DebugManager>("DebugManager");
  registry.Register<SetupAudioSession>("SetupAudioSession");
  registry.Register<Database>("Database");
  registry.Register<FileManager>("FileManager");
  registry.Register<DownloadManager>("DownloadManager");
  registry.Register<LocalizationManager>("LocalizationManager");
  registry.Register<VehicleManager>("VehicleManager");
  registry.Register<ViewBase>("ViewBase");
  registry.Register<BackButton>("BackButton");
  registry.Register<BackClosesOverlay>("BackClosesOverlay");
  registry.Register<AwsUploadManager>("AwsUploadManager");
  registry.Register<InternetManager>("InternetManager");
  registry.Register<WebManager>("WebManager");
  registry.Register<DownloadImageTest>("DownloadImageTest");
  registry.Register<SplashScreenView>("SplashScreenView");
  registry.Register<SplashScreenController>("SplashScreenController");
  registry.Register<UpdateAppView>("UpdateAppView");
  registry.Register<UpdateAppController>("UpdateAppController");
  registry.Register<BottomBar>("BottomBar");
  registry.Register<BottomBarController>("BottomBarController");
  registry.Register<MenuCell>("MenuCell");
  registry.Register<MenuView>("MenuView");
  registry.Register<MenuController>("MenuController");
  registry.Register<MenuButton>("MenuButton");
  // ContentManager is used through static calls that take the runtime and is not registered as a
  // component above. Its step is listed ahead of the file manager's, which takes the media budget
  // from it.
  module.StartupStep("ContentManager", [](AppManager& a) { ContentManager::Init(a.runtime()); });
  module.StartupStep("FileManager", [](AppManager& a) {
    // Roots and the state-file cipher come from the host and the configuration. HTTPS
    // certificate validation is the HTTP layer's standard one and needs no set-up here.
    FileManager* files = a.GetFileManager();
    const AppContext& ctx = a.context();
    // The roots come first because the clean-up below works on the folders they name.
    files->SetRoots(ctx.persistentRoot, ctx.temporaryRoot);
    // The budget is passed by address and so shared with ContentManager, not a second allowance.
    // It must stay at that address for as long as the file manager uses it.
    files->SetMediaBudget(&ContentManager::MediaBudget(a.runtime()));
    // Before anything writes: the new files of writes that a kill cut short are removed.
    files->RemoveUnfinishedWrites();
    // The cipher is built from two configuration texts and handed over last in this step. A step
    // that reads or writes protected state files therefore belongs after this one.
    const Config& c = a.configuration();
    files->SetSecurity(Quillon::Utils::SecurityUtils(c.GetString("fileEncryption.password"),
                                                     c.GetString("fileEncryption.salt")));
  });
  module.StartupStep("Database", [](AppManager& a) { a.GetDatabase()->Init(); });
  module.StartupStep("InterfaceManager", [](AppManager& a) { a.GetInterfaceManager()->Init(true); });
  module.StartupStep("LocalizationManager", [](AppManager& a) {
    LocalizationManager* translations = a.GetLocalizationManager();
    // Connect hands over pointers, so the four objects must outlive the translations' use of them.
    // The download manager is passed here although its own Init step is listed further down.
    translations->Connect({a.GetFileManager(), a.GetDatabase(), a.GetDownloadManager(), &a.runtime().device(),
                           LocalizationManager::BuiltInTablePath(a.configuration())});
    // The country-specific texts read the app's one country, which the account manager holds.
    translations->SetCountrySource([runtime = &a.runtime()] { return CurrentCountry(*runtime); });
  });
  module.StartupStep("DownloadManager", [](AppManager& a) { a.GetDownloadManager()->Init(); });
  module.StartupStep("InternetManager", [](AppManager& a) { a.GetInternetManager()->Init(); });
  // Unlike the steps around it, this one calls no Init and drops the returned pointer; the getter
  // call is all it does.
  module.StartupStep("AwsUploadManager", [](AppManager& a) { a.GetAwsUploadManager(); });
  module.StartupStep("VehicleManager", [](AppManager& a) { a.GetVehicleManager()->Init(); });
  // The start-up screens, the bottom bar and the menu cannot work without these.
  module.Require<AccountsContract>();
  module.Require<RegistrationContract>();
  module.Require<DeepLinksContract>();
  module.Require<NotificationsContract>();
}

}  // namespace varko
