#pragma once

#include <optional>
#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/net/Reply.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class AccountManager;
class Button;
class ConfigStyle;
class InputField;
class InsertCodeView;
class Text;

// The code screen's server work: asks for an SMS code for the held account and checks typed
// codes; counts 60 s down before a new code may be sent ("WaitToResend").
class InsertCodeController : public Controller<InsertCodeView> {
 public:
  static constexpr const char* kTypeName = "InsertCodeController";
  static constexpr int RESEND_SECONDS = 60;

  int SecondsToResend = 0;
  int CurrentSecondsToResend = 0;

  void Init();
  bool CannotResendSms() const { return CurrentSecondsToResend > 0; }
  // The held user's phone without "+" and the calling code.
  std::string UserPhone() const;
  void SendValidateSMS();
  // A code typed while an earlier one is being checked waits for that answer; when that code
  // was refused, the latest one typed is checked next.
  void ValidateCode(const std::string& code);
  bool checking() const { return _checking; }
  // Goes on with a countdown that the screen's closing stopped.
  void ResumeCountdown();

 protected:
  void OnDisable() override;

 private:
  Task WaitToResend(int from);
  void Report(const std::string& error);
  void Checked(const Reply& reply, const std::string& code);
  AccountManager* _accountManager = nullptr;
  bool _checking = false;
  std::optional<std::string> _queuedCode;
  // The held phone when the last code was sent: a code confirms only that phone.
  std::optional<std::string> _codePhone;
};

}  // namespace varko
