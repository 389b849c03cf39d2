#include "accounts/AccountsModule.h"

#include "accounts/AccountManager.h"
#include "accounts/BranchManager.h"
#include "accounts/DirectChatManager.h"
#include "accounts/NotificationManager.h"
#include "core/app/AppManager.h"
#include "core/app/ManagerLinks.h"
#include "core/net/VehicleManager.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {
// The core's start-up screens, bar and menu reach the account manager through these links.
void LinkAccountManager() {
  auto account = [] { return AppManager::GetInstance() ? AppManager::GetInstance()->GetAccountManager() : nullptr; };
  ManagerLinks& l = ManagerLinks::Current();
  l.userFileName = [] { return AccountManager::USER_KEY + ".json"; };
  l.loadUserFile = [account](std::function<void()> onLoad) {
    if (auto* m = account()) m->LoadUserFile(std::move(onLoad));
    else if (onLoad) onLoad();
  };
  l.getDevice = [account](std::function<void()> onEnd) {
    if (auto* m = account()) m->GetDevice(onEnd, nullptr, [onEnd](const std::string&) {});
    else if (onEnd) onEnd();
  };
  l.setCountryCode = [account](DatabaseModel::CountryCode c) {
    if (auto* m = account()) m->SetCountryCode(c);
  };
  l.hasUser = [account] { return account() && account()->HasUser(); };
  l.userName = [account] { return account() && account()->HasUser() ? account()->currentUser->name : std::string(); };
  l.userChangesAppMode = [account] { return account() && account()->HasUser() && account()->currentUser->change_app_mode; };
  l.userMode = [account] {
    return account() && account()->HasUser() ? account()->currentUser->current_mode : DatabaseModel::UserMode{};
  };
  l.goToUserPanel = [account] {
    if (auto* m = account()) m->GoToUserPanel();
  };
  l.logout = [account](int id) {
    if (auto* m = account()) m->Logout(id);
  };
}
}  // namespace

void RegisterAccountsModule(ComponentRegistry& registry) {
  registry.Register<AccountManager>("AccountManager");
  registry.Register<BranchManager>("BranchManager");
  registry.Register<DirectChatManager>("DirectChatManager");
  registry.Register<NotificationManager>("NotificationManager");
  AppManager::RegisterStartupStep("AccountManager", [](AppManager& a) {
    a.GetAccountManager()->Init();
    // The vehicle calls carry the signed-in user and the device's identity.
    Handle<Component> account = a.GetAccountManager()->handle();
    Runtime* rt = &a.runtime();
    a.GetVehicleManager()->SetIdentitySource([account, rt] {
      VehicleCallIdentity id;
      if (auto* m = static_cast<AccountManager*>(account.Get()); m && m->HasUser()) id.userId = m->currentUser->id;
      DeviceInfo info = rt->device().deviceInfo();
      id.deviceUid = info.uniqueId;
      id.deviceModel = info.model;
      id.deviceName = info.name;
      return id;
    });
  });
  LinkAccountManager();
  AppManager::RegisterStartupStep("DirectChatManager", [](AppManager& a) { a.GetDirectChatManager()->Init(); });
  AppManager::RegisterStartupStep("NotificationManager", [](AppManager& a) { a.GetNotificationManager()->Init(); });
}

}  // namespace varko
