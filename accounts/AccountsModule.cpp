#include "accounts/AccountsModule.h"

#include "accounts/AccountManager.h"
#include "accounts/BranchManager.h"
#include "accounts/DirectChatManager.h"
#include "accounts/NotificationManager.h"
#include "accounts/screens/DirectChatMessageController.h"
#include "accounts/screens/DirectChatMessageView.h"
#include "accounts/screens/InitDirectChatView.h"
#include "accounts/screens/DirectChatView.h"
#include "accounts/screens/EditScreens.h"
#include "accounts/screens/ProfileView.h"
#include "accounts/screens/InsertCodeView.h"
#include "accounts/screens/OnboardView.h"
#include "accounts/screens/ConfirmEmailView.h"
#include "accounts/screens/ForgetPasswordView.h"
#include "accounts/screens/RedefinePasswordView.h"
#include "accounts/screens/RegisteredPasswordView.h"
#include "accounts/screens/LoginView.h"
#include "accounts/screens/RegisterView.h"
#include "accounts/screens/RegisteredAccountView.h"
#include "accounts/screens/VerifyRegisterView.h"
#include "accounts/screens/TermsConditionsView.h"
#include "core/app/AppManager.h"
#include "core/net/VehicleManager.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void RegisterAccountsModule(ModuleRegistration& module) {
  module.components.Register<AccountManager>(AccountManager::kTypeName);
  module.components.Register<BranchManager>(BranchManager::kTypeName);
  module.components.Register<DirectChatManager>(DirectChatManager::kTypeName);
  module.components.Register<NotificationManager>(NotificationManager::kTypeName);
  // The account screens and their controllers.
  module.components.Register<LoginView>(LoginView::kTypeName);
  module.components.Register<LoginController>(LoginController::kTypeName);
  module.components.Register<RegisterView>(RegisterView::kTypeName);
  module.components.Register<RegisterController>(RegisterController::kTypeName);
  module.components.Register<VerifyRegisterView>(VerifyRegisterView::kTypeName);
  module.components.Register<VerifyRegisterController>(VerifyRegisterController::kTypeName);
  module.components.Register<RegisteredAccountView>(RegisteredAccountView::kTypeName);
  module.components.Register<RegisteredAccountController>(RegisteredAccountController::kTypeName);
  module.components.Register<InsertCodeView>(InsertCodeView::kTypeName);
  module.components.Register<InsertCodeController>(InsertCodeController::kTypeName);
  module.components.Register<ForgetPasswordView>(ForgetPasswordView::kTypeName);
  module.components.Register<ForgetPasswordController>(ForgetPasswordController::kTypeName);
  module.components.Register<ConfirmEmailView>(ConfirmEmailView::kTypeName);
  module.components.Register<ConfirmEmailController>(ConfirmEmailController::kTypeName);
  module.components.Register<RedefinePasswordView>(RedefinePasswordView::kTypeName);
  module.components.Register<RedefinePasswordController>(RedefinePasswordController::kTypeName);
  module.components.Register<RegisteredPasswordView>(RegisteredPasswordView::kTypeName);
  module.components.Register<RegisteredPasswordController>(RegisteredPasswordController::kTypeName);
  module.components.Register<InitDirectChatView>(InitDirectChatView::kTypeName);
  module.components.Register<InitDirectChatController>(InitDirectChatController::kTypeName);
  module.components.Register<DirectChatView>(DirectChatView::kTypeName);
  module.components.Register<DirectChatController>(DirectChatController::kTypeName);
  module.components.Register<DirectChatMessageView>(DirectChatMessageView::kTypeName);
  module.components.Register<DirectChatMessageController>(DirectChatMessageController::kTypeName);
  module.components.Register<OnboardView>(OnboardView::kTypeName);
  module.components.Register<OnboardController>(OnboardController::kTypeName);
  module.components.Register<TermsConditionsView>(TermsConditionsView::kTypeName);
  module.components.Register<TermsConditionsController>(TermsConditionsController::kTypeName);
  module.components.Register<ProfileView>(ProfileView::kTypeName);
  module.components.Register<ProfileController>(ProfileController::kTypeName);
  module.components.Register<ProfileVehiclesView>(ProfileVehiclesView::kTypeName);
  module.components.Register<EditProfileInfoView>(EditProfileInfoView::kTypeName);
  module.components.Register<EditPasswordView>(EditPasswordView::kTypeName);
  RegisterPdfComponents(module.components);
  module.StartupStep(AccountManager::kTypeName, [](AppManager& a) {
    AccountManager* accounts = a.Manager<AccountManager>();
    accounts->Init();
    a.Provide<AccountsContract>(*accounts);
    // The deep-link manager starts its client with the accounts, so a link that opened the
    // application is resolved while the splash runs and waits for the home screen.
    BranchManager* links = a.Manager<BranchManager>();
    links->Init();
    a.Provide<DeepLinksContract>(*links);
    // The vehicle calls carry the signed-in user and the device's identity.
    Handle<AccountManager> account = accounts->handleAs<AccountManager>();
    Runtime* rt = &a.runtime();
    a.GetVehicleManager()->SetIdentitySource([account, rt] {
      VehicleCallIdentity id;
      if (auto* m = account.Get(); m && m->HasUser()) id.userId = m->currentUser->id;
      DeviceInfo info = rt->device().deviceInfo();
      id.deviceUid = info.uniqueId;
      id.deviceModel = info.model;
      id.deviceName = info.name;
      return id;
    });
  });
  module.StartupStep(DirectChatManager::kTypeName, [](AppManager& a) { a.Manager<DirectChatManager>()->Init(); });
  module.StartupStep(NotificationManager::kTypeName, [](AppManager& a) {
    auto* notifications = a.Manager<NotificationManager>();
    notifications->Init();
    a.Provide<NotificationsContract>(*notifications);
  });
}

}  // namespace varko
