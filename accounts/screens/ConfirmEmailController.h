#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class AccountManager;
class ConfigStyle;
class ConfirmEmailView;
class ForgetPasswordView;
class InputField;
class InterfaceManager;
class RedefinePasswordView;
class Text;

// Sends the password e-mail again and counts 60 s between requests ("WaitToResend").
class ConfirmEmailController : public Controller<ConfirmEmailView> {
 public:
  static constexpr const char* kTypeName = "ConfirmEmailController";
  static constexpr int RESEND_SECONDS = 60;
  int SecondsToResend = 0;
  int CurrentSecondsToResend = 0;

  void Init();
  bool CannotResendEmail() const { return CurrentSecondsToResend > 0; }
  // The address of the last accepted password e-mail request.
  std::string GetAccountEmail() const;
  void Validate(const std::string& email);
  // The 60 s countdown ("WaitToResend"), from the start.
  void StartCountdown();

 private:
  AccountManager* _accountManager = nullptr;
};

}  // namespace varko
