/*
 * Declares the screen that confirms a sent password e-mail and offers to send it again,
 * remembering a press that comes before the countdown has ended.
 */
#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"
#include "accounts/screens/ConfirmEmailController.h"

namespace varko {

class AccountManager;
class ConfigStyle;
class ForgetPasswordView;
class InputField;
class InterfaceManager;
class RedefinePasswordView;
class Text;

// "ConfirmEmail": the e-mail went out; the address and the resend button.
class ConfirmEmailView : public View<ConfirmEmailController> {
 public:
  static constexpr const char* kTypeName = "ConfirmEmailView";
  void OnInit() override;
  void OnOpened() override;
  void Resend();
  void ChangeResendTime();
  void ControllerSuccess();
  void ControllerError(const std::string& text);
  bool resendPending() const { return _resendEmail; }

 private:
  // True from a press during the countdown until ChangeResendTime sends the request or the screen
  // opens again.
  bool _resendEmail = false;
  // OnInit looks this up on the same object as _buttonStyle.
  Text* _buttonText = nullptr;
  ConfigStyle* _buttonStyle = nullptr;
};

}  // namespace varko
