#include "accounts/screens/LoginController.h"

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/LoginView.h"

namespace varko {

using namespace account_screens;

void LoginController::SignIn(const std::string& email, const std::string& password) {
  AccountManager* accounts = Accounts(*this);
  if (!accounts) return;
  auto self = handleAs<LoginController>();
  accounts->ValidateLogin(
      email, password,
      [self](const std::string& value) {
        if (LoginController* c = self.Get())
          if (LoginView* v = c->view()) v->SignedIn(value);
      },
      [self](const std::string& error) {
        if (LoginController* c = self.Get())
          if (LoginView* v = c->view()) v->ShowError(error);
      });
}

void LoginController::StartNewUser() {
  if (AccountManager* accounts = Accounts(*this)) accounts->creatingNewUser = true;
}

}  // namespace varko
