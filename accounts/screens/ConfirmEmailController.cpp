#include "accounts/screens/ConfirmEmailController.h"

#include "accounts/screens/ConfirmEmailView.h"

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

void ConfirmEmailController::Init() { _accountManager = Accounts(*this); }

std::string ConfirmEmailController::GetAccountEmail() const {
  return _accountManager ? _accountManager->passwordRecoveryEmail : std::string();
}

void ConfirmEmailController::StartCountdown() {
  StopCoroutine("WaitToResend");
  SecondsToResend = RESEND_SECONDS;
  StartCoroutine("WaitToResend", ResendCountdown(CurrentSecondsToResend, RESEND_SECONDS, [this] {
    if (ConfirmEmailView* v = view()) v->ChangeResendTime();
  }));
}

void ConfirmEmailController::Validate(const std::string& email) {
  if (!_accountManager) return;
  auto self = handleAs<ConfirmEmailController>();
  _accountManager->ForgetPassword(
      email,
      [self] {
        if (auto* c = self.Get())
          if (ConfirmEmailView* v = c->view()) v->ControllerSuccess();
      },
      [self](const std::string& text) {
        if (auto* c = self.Get())
          if (ConfirmEmailView* v = c->view()) v->ControllerError(text);
      });
  StartCountdown();
}

}  // namespace varko
