#include "accounts/AccountsModule.h"

#include "accounts/AccountManager.h"
#include "accounts/BranchManager.h"
#include "accounts/DirectChatManager.h"
#include "accounts/NotificationManager.h"
#include "core/app/AppManager.h"

namespace varko {

void RegisterAccountsModule(ComponentRegistry& registry) {
  registry.Register<AccountManager>("AccountManager");
  registry.Register<BranchManager>("BranchManager");
  registry.Register<DirectChatManager>("DirectChatManager");
  registry.Register<NotificationManager>("NotificationManager");
  AppManager::RegisterStartupStep("AccountManager", [](AppManager& a) { a.GetAccountManager()->Init(); });
  AppManager::RegisterStartupStep("DirectChatManager", [](AppManager& a) { a.GetDirectChatManager()->Init(); });
  AppManager::RegisterStartupStep("NotificationManager", [](AppManager& a) { a.GetNotificationManager()->Init(); });
}

}  // namespace varko
