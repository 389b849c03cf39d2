/*
 * Supplies the new user's name for the greeting and decides where the user goes next: back along
 * the sign-in detour, or to the home screen.
 */
#include "accounts/screens/RegisteredAccountController.h"

#include "core/app/Contracts.h"

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/RegisteredAccountView.h"
#include "core/ui/InterfaceManager.h"

namespace varko {

using namespace account_screens;

std::string RegisteredAccountController::UserName() const {
  AccountManager* accounts = Accounts(*this);
  return accounts && accounts->currentUser ? accounts->currentUser->name : std::string();
}

void RegisteredAccountController::Enter() {
  InterfaceManager* nav = interfaceManager();
  // True from ResetSubHistoric means the detour has already led back to its start, so opening the
  // home screen as well would override that return.
  if (!nav || nav->ResetSubHistoric()) return;
  RestoreCanvas(runtime());
  OpenScreen(nav, HomeContract::SCREEN);
}

}  // namespace varko
