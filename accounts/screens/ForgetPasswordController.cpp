/*
 * Checks the address locally, passes a good one to AccountManager and brings the outcome back to
 * the view as ControllerSuccess or ControllerError. Init has to run first, since without the
 * account manager no request is made.
 */
#include "accounts/screens/ForgetPasswordController.h"

#include "accounts/screens/ForgetPasswordView.h"

#include <memory>
#include <optional>

#include "accounts/AccountManager.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;

void ForgetPasswordController::Init() { _accountManager = Accounts(*this); }

bool ForgetPasswordController::ValidateEmail(const std::string& email, std::string& error) const {
  return CheckEmailField(runtime(), email, error);
}

void ForgetPasswordController::Validate(const std::string& email) {
  std::string error;
  // A missing account manager takes the same way as a bad address, so the view is still answered
  // and can end its loading state.
  if (!ValidateEmail(email, error) || !_accountManager) {
    if (ForgetPasswordView* v = view()) v->ControllerError(error);
    return;
  }
  // Both callbacks go through the handle and then look up the view, so an answer that outlives
  // either one is dropped.
  auto self = handleAs<ForgetPasswordController>();
  _accountManager->ForgetPassword(
      email,
      [self] {
        if (auto* c = self.Get())
          if (ForgetPasswordView* v = c->view()) v->ControllerSuccess();
      },
      [self](const std::string& text) {
        if (auto* c = self.Get())
          if (ForgetPasswordView* v = c->view()) v->ControllerError(text);
      });
}

void ForgetPasswordController::ResetUser() {
  if (_accountManager) _accountManager->ResetUser();
}

}  // namespace varko
