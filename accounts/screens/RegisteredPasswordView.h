/*
 * Declares the screen shown after a password change. It keeps no state: OnInit wires the button to
 * the controller, and OnOpened and OnClosed form a pair around the Android back button that must
 * stay balanced.
 */
#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/ControllerBase.h"
#include "accounts/screens/RegisteredPasswordController.h"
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

// "RegisteredPassword": the password was changed; leads to "Login".
class RegisteredPasswordView : public View<RegisteredPasswordController> {
 public:
  static constexpr const char* kTypeName = "RegisteredPasswordView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
};

}  // namespace varko
