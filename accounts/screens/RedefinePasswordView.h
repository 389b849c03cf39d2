#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"
#include "accounts/screens/RedefinePasswordController.h"

namespace varko {

class AccountManager;
class ConfigStyle;
class ConfirmEmailView;
class ForgetPasswordView;
class InputField;
class InterfaceManager;
class Text;

// "RedefinePassword": the new password; opened with the address and the token of the e-mail.
class RedefinePasswordView : public View<RedefinePasswordController> {
 public:
  static constexpr const char* kTypeName = "RedefinePasswordView";
  // Opens the screen (recorded in the history) for that address and token.
  static void SetInterface(InterfaceManager& navigator, const std::string& email, const std::string& passToken);

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  void Enter();
  void GoHome();
  void ControllerSuccess();
  void ControllerError(const std::string& text);
  const std::string& email() const { return _email; }

 private:
  std::string _email;
  // Lives only here, from the link until the screen is left; never stored or logged.
  std::string _passToken;
  InputField* _passwordInputField = nullptr;
  PasswordToggle _passwordToggle;
  FormError _errorText;
};

}  // namespace varko
