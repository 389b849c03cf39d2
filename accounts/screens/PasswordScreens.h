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

// Checks the address and asks the server for the password e-mail.
class ForgetPasswordController : public Controller<ForgetPasswordView> {
 public:
  static constexpr const char* kTypeName = "ForgetPasswordController";
  void Init();
  // False and the text to show when the address cannot be sent.
  bool ValidateEmail(const std::string& email, std::string& error) const;
  void Validate(const std::string& email);
  void ResetUser();

 private:
  AccountManager* _accountManager = nullptr;
};

// "ForgetPassword": the address to send the password e-mail to.
class ForgetPasswordView : public View<ForgetPasswordController> {
 public:
  static constexpr const char* kTypeName = "ForgetPasswordView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  void Next();
  void ControllerSuccess();
  void ControllerError(const std::string& text);

 private:
  InputField* _emailInputField = nullptr;
  FormError _errorText;
};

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
  bool _resendEmail = false;
  Text* _buttonText = nullptr;
  ConfigStyle* _buttonStyle = nullptr;
};

// Sends the new password with the address and the token of the password e-mail.
class RedefinePasswordController : public Controller<RedefinePasswordView> {
 public:
  static constexpr const char* kTypeName = "RedefinePasswordController";
  void Init();
  bool ValidatePassword(const std::string& password, std::string& error) const;
  bool ValidateEmail(const std::string& email, std::string& error) const;
  void Validate(const std::string& email, const std::string& password, const std::string& passToken);
  void ResetPassword(const std::string& email, const std::string& password, const std::string& passToken);

 private:
  Task ResetPasswordCo(std::string email, std::string password, std::string passToken);
  AccountManager* _accountManager = nullptr;
};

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

// "RegisteredPassword": the password was changed; leads to "Login".
class RegisteredPasswordView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "RegisteredPasswordView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
};

}  // namespace varko
