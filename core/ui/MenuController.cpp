/*
 * Answers the menu view and its cells by passing requests on to the accounts contract, the
 * configuration and the navigator. A missing app or accounts contract counts as signed out.
 */
#include "core/ui/MenuController.h"

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/MenuView.h"

namespace varko {

bool MenuController::SignedIn() {
  AppManager* a = app();
  AccountsContract* accounts = a ? a->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser();
}

void MenuController::SignOut() {
  AppManager* a = app();
  if (auto* accounts = a ? a->Get<AccountsContract>() : nullptr) accounts->Logout(-1);
}

std::string MenuController::AppVersion() { return AppContext::Of(runtime()).config.GetString("appVersion"); }

void MenuController::Close() {
  if (InterfaceManager* nav = interfaceManager()) nav->SetPreviousInterface();
}

bool MenuController::OpenEntry(const std::string& screen, bool needUser, bool saveOnHistoric) {
  InterfaceManager* nav = interfaceManager();
  if (!nav) return false;
  // Checked before the screen is looked up, so a signed-out user reaches sign-in even when the
  // entry's own screen does not exist. This path also answers true, since a screen was asked for.
  if (needUser && !SignedIn()) {
    nav->SetInterface(AccountsContract::LOGIN_SCREEN, false, true);
    return true;
  }
  if (!nav->GetInterface(screen)) {
    (void)ToastIfNotAvailable(runtime(), NotAvailable("the menu's screen " + screen));
    return false;
  }
  nav->SetInterface(screen, false, saveOnHistoric);
  return true;
}

}  // namespace varko
