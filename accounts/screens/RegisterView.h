#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/RegisterController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class InputField;
class Text;
class Toggle;

// "Register": the sign-up form (name, e-mail, password, phone, the terms). For an account that
// still has to confirm its phone it opens filled with that account's data and sends the edit.
class RegisterView : public View<RegisterController> {
 public:
  static constexpr const char* kTypeName = "RegisterView";
  static constexpr const char* PREFIX = "ScrollView/Viewport/Content/Content/";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void Next();
  // The terms link: opens "TermsConditions" (history recorded, the form hidden).
  void OpenTerms();
  // The controller's answer when the form cannot go on.
  void ShowError(const std::string& error);

 private:
  InputField* _nameInputField = nullptr;
  InputField* _emailInputField = nullptr;
  InputField* _passwordInputField = nullptr;
  InputField* _phoneInputField = nullptr;
  Toggle* _acceptTermsToggle = nullptr;
  PasswordToggle _passwordToggle;
  FormError _errorText;
};

}  // namespace varko
