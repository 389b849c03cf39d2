/*
 * Links the sign-up form to the account manager. It supplies the account still being confirmed,
 * has the form checked, and on success passes the record to "VerifyRegister"; a refusal goes back
 * to the view.
 */
#include "accounts/screens/RegisterController.h"

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/RegisterView.h"
#include "accounts/screens/VerifyRegisterController.h"
#include "core/ui/InterfaceManager.h"

namespace varko {

using namespace account_screens;

std::optional<DatabaseModel::User> RegisterController::AccountToConfirm() const {
  AccountManager* accounts = Accounts(*this);
  if (!accounts || !accounts->creatingNewUser || !accounts->currentUser) return std::nullopt;
  // Works on a copy, so the shortened phone never reaches the manager's own currentUser.
  DatabaseModel::User user = *accounts->currentUser;
  user.phone = LocalPhone(user.phone, accounts->CallingCode());
  return user;
}

void RegisterController::Submit(const DatabaseModel::User& form) {
  AccountManager* accounts = Accounts(*this);
  if (!accounts) return;
  // The check answers through callbacks, which may find this controller gone; the handle lets them
  // test for that. The form is captured by value because the caller's record is a local of
  // RegisterView::Next.
  auto self = handleAs<RegisterController>();
  accounts->ValidateRegister(
      form, accounts->creatingNewUser,
      [self, form] {
        RegisterController* c = self.Get();
        if (!c) return;
        InterfaceManager* navigator = c->interfaceManager();
        // Success lowers the loading state here, while on failure the view's ShowError does it.
        navigator->SetLoading(false);
        if (AccountManager* a = Accounts(*c)) a->newUserInfoChanged = true;
        VerifyRegisterController::Open(*navigator, form);
      },
      [self](const std::string& error) {
        if (RegisterController* c = self.Get())
          if (RegisterView* v = c->view()) v->ShowError(error);
      });
}

void RegisterController::LeaveForm() {
  if (AccountManager* accounts = Accounts(*this)) accounts->ResetNewUserValues();
}

}  // namespace varko
