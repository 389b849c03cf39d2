/*
 * Declares the screen that sends an address through its controller and waits for one of two
 * callbacks.
 */
#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"
#include "accounts/screens/ForgetPasswordController.h"

namespace varko {

class AccountManager;
class ConfigStyle;
class ConfirmEmailView;
class InputField;
class InterfaceManager;
class RedefinePasswordView;
class Text;

// "ForgetPassword": the address to send the password e-mail to.
class ForgetPasswordView : public View<ForgetPasswordController> {
 public:
  static constexpr const char* kTypeName = "ForgetPasswordView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  void Next();
  // Called by the controller once the request is accepted; moves on to "ConfirmEmail".
  void ControllerSuccess();
  void ControllerError(const std::string& text);

 private:
  InputField* _emailInputField = nullptr;
  // Hidden at each opening, cleared by Next and filled by ControllerError.
  FormError _errorText;
};

}  // namespace varko
