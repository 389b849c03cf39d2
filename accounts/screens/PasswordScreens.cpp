#include "accounts/screens/PasswordScreens.h"

#include <memory>
#include <optional>

#include "accounts/AccountManager.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;

namespace {

AccountManager* AccountsOf(ControllerBase& c) {
  AppManager* a = c.app();
  return a ? a->Manager<AccountManager>() : nullptr;
}

}  // namespace

// ---- ForgetPassword ----

void ForgetPasswordController::Init() { _accountManager = AccountsOf(*this); }

bool ForgetPasswordController::ValidateEmail(const std::string& email, std::string& error) const {
  return CheckEmailField(runtime(), email, error);
}

void ForgetPasswordController::Validate(const std::string& email) {
  std::string error;
  if (!ValidateEmail(email, error) || !_accountManager) {
    if (ForgetPasswordView* v = view()) v->ControllerError(error);
    return;
  }
  auto self = handleAs<ForgetPasswordController>();
  _accountManager->ForgetPassword(
      email,
      [self] {
        if (auto* c = self.Get())
          if (ForgetPasswordView* v = c->view()) v->ControllerSuccess();
      },
      [self](const std::string& text) {
        if (auto* c = self.Get())
          if (ForgetPasswordView* v = c->view()) v->ControllerError(text);
      });
}

void ForgetPasswordController::ResetUser() {
  if (_accountManager) _accountManager->ResetUser();
}

void ForgetPasswordView::OnInit() {
  controller()->Init();
  _emailInputField = FindChild<InputField>("Content/EmailInputField");
  _errorText.Bind(*this, "Content/ErrorText");
  OnClick(*this, "Content/EnterButton", &ForgetPasswordView::Next);
}

void ForgetPasswordView::OnOpened() { _errorText.Hide(); }
void ForgetPasswordView::OnClosed() { Empty(_emailInputField); }

void ForgetPasswordView::Next() {
  _errorText.Clear();
  interfaceManager()->SetLoading(true);
  controller()->Validate(TextOf(_emailInputField));
}

void ForgetPasswordView::ControllerSuccess() {
  interfaceManager()->SetLoading(false);
  interfaceManager()->SetInterface("ConfirmEmail", false, true);
}

void ForgetPasswordView::ControllerError(const std::string& text) {
  interfaceManager()->SetLoading(false);
  _errorText.Show(text);
}

// ---- ConfirmEmail ----

void ConfirmEmailController::Init() { _accountManager = AccountsOf(*this); }

std::string ConfirmEmailController::GetAccountEmail() const {
  return _accountManager ? _accountManager->passwordRecoveryEmail : std::string();
}

void ConfirmEmailController::StartCountdown() {
  StopCoroutine("WaitToResend");
  SecondsToResend = RESEND_SECONDS;
  StartCoroutine("WaitToResend", ResendCountdown(CurrentSecondsToResend, RESEND_SECONDS, [this] {
    if (ConfirmEmailView* v = view()) v->ChangeResendTime();
  }));
}

void ConfirmEmailController::Validate(const std::string& email) {
  if (!_accountManager) return;
  auto self = handleAs<ConfirmEmailController>();
  _accountManager->ForgetPassword(
      email,
      [self] {
        if (auto* c = self.Get())
          if (ConfirmEmailView* v = c->view()) v->ControllerSuccess();
      },
      [self](const std::string& text) {
        if (auto* c = self.Get())
          if (ConfirmEmailView* v = c->view()) v->ControllerError(text);
      });
  StartCountdown();
}

void ConfirmEmailView::OnInit() {
  controller()->Init();
  _buttonText = FindChild<Text>("Content/EmailResend/ForgetPasswordButton/Text");
  _buttonStyle = FindChild<ConfigStyle>("Content/EmailResend/ForgetPasswordButton/Text");
  OnClick(*this, "Content/EmailResend/ForgetPasswordButton", &ConfirmEmailView::Resend);
}

// Every opening follows a new request: the address is filled again and the 60 s start again, so
// a countdown that an earlier closing stopped holds nothing back.
void ConfirmEmailView::OnOpened() {
  SetLabel(FindChild<Text>("Content/EmailResend/EmailText"), controller()->GetAccountEmail());
  _resendEmail = false;
  SetLabel(_buttonText, Upper(localizationManager()->GetValue("resend")));
  if (_buttonStyle) _buttonStyle->ChangeColor("type2");
  controller()->StartCountdown();
}

void ConfirmEmailView::Resend() {
  if (_resendEmail) return;
  ConfirmEmailController* c = controller();
  if (!c->CannotResendEmail()) {
    c->Validate(c->GetAccountEmail());
    return;
  }
  _resendEmail = true;
}

void ConfirmEmailView::ChangeResendTime() {
  if (!_resendEmail) return;
  ConfirmEmailController* c = controller();
  if (c->CannotResendEmail()) {
    SetLabel(_buttonText, Upper(Format(localizationManager()->GetValue("resend-in-seconds"),
                                       std::to_string(c->CurrentSecondsToResend))));
    if (_buttonStyle) _buttonStyle->ChangeColor("type1");
    return;
  }
  c->Validate(c->GetAccountEmail());
  SetLabel(_buttonText, Upper(localizationManager()->GetValue("resend")));
  if (_buttonStyle) _buttonStyle->ChangeColor("type2");
  _resendEmail = false;
}

void ConfirmEmailView::ControllerSuccess() { Toast::Show(runtime(), localizationManager()->GetValue("sent")); }
void ConfirmEmailView::ControllerError(const std::string& text) { Toast::Show(runtime(), text); }

// ---- RedefinePassword ----

void RedefinePasswordController::Init() { _accountManager = AccountsOf(*this); }

bool RedefinePasswordController::ValidatePassword(const std::string& password, std::string& error) const {
  if (password.empty()) error = Translate(runtime(), "field-password-empty");
  else if (Utf8::Length(password) < static_cast<size_t>(AccountManager::PASSWORD_MIN_SIZE))
    error = Translate(runtime(), "field-password-short");
  else error.clear();
  return error.empty();
}

bool RedefinePasswordController::ValidateEmail(const std::string& email, std::string& error) const {
  return CheckEmailField(runtime(), email, error);
}

void RedefinePasswordController::Validate(const std::string& email, const std::string& password,
                                          const std::string& passToken) {
  std::string error;
  if (!ValidatePassword(password, error)) {
    if (RedefinePasswordView* v = view()) v->ControllerError(error);
    return;
  }
  ResetPassword(email, password, passToken);
}

void RedefinePasswordController::ResetPassword(const std::string& email, const std::string& password,
                                               const std::string& passToken) {
  StartCoroutine("ResetPasswordCo", ResetPasswordCo(email, password, passToken));
}

Task RedefinePasswordController::ResetPasswordCo(std::string email, std::string password, std::string passToken) {
  auto reply = std::make_shared<std::optional<Reply>>();
  SqlParameters fields;
  fields.Add("email", email);
  fields.Add("password", password);
  fields.Add("pass_token", passToken);
  Database::Post(*this, "User/resetPassword", fields, [reply](const Reply& answer) { *reply = answer; });
  std::function<bool()> arrived = [reply] { return reply->has_value(); };
  co_await WaitUntil(arrived);
  RedefinePasswordView* v = view();
  if (!v) co_return;
  const Reply& answer = **reply;
  const auto feedback = answer.ReadFeedback();
  if (answer.IsConnectionError()) v->ControllerError(ContentManager::GetStandardConnectionErrorMessage(runtime()));
  else if (!feedback) v->ControllerError(ContentManager::GetStandardServerErrorMessage(runtime()));
  else if (feedback->success) v->ControllerSuccess();
  else if (feedback->message == "pass_token_invalid") v->ControllerError(Translate(runtime(), "reset-token-invalid"));
  else v->ControllerError(Translate(runtime(), "unknown-error"));
}

void RedefinePasswordView::SetInterface(InterfaceManager& navigator, const std::string& email,
                                        const std::string& passToken) {
  navigator.SetInterface("RedefinePassword", false, true);
  if (auto* screen = navigator.GetInterface<RedefinePasswordView>("RedefinePassword")) {
    screen->_email = email;
    screen->_passToken = passToken;
  }
}

void RedefinePasswordView::OnInit() {
  controller();
  _passwordInputField = FindChild<InputField>("Content/PasswordInputField");
  _passwordToggle.Bind(*this, "Content/PasswordInputField");
  _errorText.Bind(*this, "Content/ErrorText");
  OnClick(*this, "Content/EnterButton", &RedefinePasswordView::Enter);
  OnClick(*this, "Content/GoHomeButton", &RedefinePasswordView::GoHome);
}

void RedefinePasswordView::OnOpened() { _errorText.Hide(); }

void RedefinePasswordView::OnClosed() {
  Empty(_passwordInputField);
  _passwordToggle.SetShown(false);
  _passToken.clear();
}

void RedefinePasswordView::Enter() {
  interfaceManager()->SetLoading(true);
  controller()->Validate(_email, TextOf(_passwordInputField), _passToken);
}

void RedefinePasswordView::GoHome() {
  interfaceManager()->ResetHistoric();
  interfaceManager()->SetInterface("Login", false, true);
}

void RedefinePasswordView::ControllerSuccess() {
  interfaceManager()->SetLoading(false);
  interfaceManager()->SetInterface("RegisteredPassword", false, true);
}

void RedefinePasswordView::ControllerError(const std::string& text) {
  interfaceManager()->SetLoading(false);
  _errorText.Show(text);
}

// ---- RegisteredPassword ----

void RegisteredPasswordView::OnInit() {
  if (auto* enter = FindChild<Button>("Content/EnterButton"))
    enter->onClick.AddListener([nav = interfaceManager()] { nav->SetInterface("Login", false, true); });
}

void RegisteredPasswordView::OnOpened() {
  interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::DontBackAndroidButton;
}

void RegisteredPasswordView::OnClosed() { interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::Free; }

}  // namespace varko
