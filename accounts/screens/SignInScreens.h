#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/model/User.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class InputField;
class Text;
class Toggle;

// "Login": e-mail and password; the start of the sign-in detour. Every opening begins a
// sub-history so that a successful sign-in returns to the screen that asked for it; going back
// from here drops any half-made user and the detour.
class LoginView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "LoginView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void SignIn();
  const std::string& previousInterface() const { return _previousInterface; }

 private:
  void SignedIn(const std::string& value);
  InputField* _emailInputField = nullptr;
  InputField* _passwordInputField = nullptr;
  PasswordToggle _passwordToggle;
  FormError _errorText;
  std::string _previousInterface = "Home";
};

// "Register": the sign-up form (name, e-mail, password, phone, the terms). For an account that
// still has to confirm its phone it opens filled with that account's data and sends the edit.
class RegisterView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "RegisterView";
  static constexpr const char* PREFIX = "ScrollView/Viewport/Content/Content/";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void Next();
  // The terms link: opens "TermsConditions" (history recorded, the form hidden).
  void OpenTerms();

 private:
  InputField* _nameInputField = nullptr;
  InputField* _emailInputField = nullptr;
  InputField* _passwordInputField = nullptr;
  InputField* _phoneInputField = nullptr;
  Toggle* _acceptTermsToggle = nullptr;
  PasswordToggle _passwordToggle;
  FormError _errorText;
};

// "VerifyRegister": the form's data for a last look; next creates the account (or, for an
// account being confirmed, goes straight to the code screen).
class VerifyRegisterView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "VerifyRegisterView";
  void OnInit() override;
  void OnOpened() override;

  void Next();
  // The record to review, set by the form before it opens this screen.
  DatabaseModel::User _tempUser;
};

// "RegisteredAccount": greets the new user and returns to where the sign-in detour began.
class RegisteredAccountView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "RegisteredAccountView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void Enter();
};

}  // namespace varko
