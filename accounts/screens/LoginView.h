#pragma once

#include "core/app/Contracts.h"

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/LoginController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class InputField;
class Text;
class Toggle;

// "Login": e-mail and password; the start of the sign-in detour. Every opening begins a
// sub-history so that a successful sign-in returns to the screen that asked for it; going back
// from here drops any half-made user and the detour.
class LoginView : public View<LoginController> {
 public:
  static constexpr const char* kTypeName = "LoginView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void SignIn();
  const std::string& previousInterface() const { return _previousInterface; }
  // The controller's answers: signed in ("Previous", "Register" or the screen to open), or why not.
  void SignedIn(const std::string& value);
  void ShowError(const std::string& error);

 private:
  InputField* _emailInputField = nullptr;
  InputField* _passwordInputField = nullptr;
  PasswordToggle _passwordToggle;
  FormError _errorText;
  std::string _previousInterface = HomeContract::SCREEN;
};

}  // namespace varko
