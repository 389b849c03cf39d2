/*
 * Runs phone confirmation by SMS code, with the server work in the controller and the field,
 * labels and resend button in the view. Opening the screen either sends a code or resumes the
 * countdown; typing sets a flag that Update turns into a check, and the answer returns through
 * Checked. The two halves share CurrentSecondsToResend: the countdown calls ChangeResendTime,
 * which reads it to decide what the button shows and when a requested resend goes out. The
 * controller's Init has to run before the rest, as it finds the account manager.
 */
#include "accounts/screens/InsertCodeScreen.h"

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
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;
using Kind = ServerReply::Kind;

namespace {

// The standard texts of a reply that is not an answer; empty when it is one.
std::string FailureText(Runtime& rt, const Reply& reply) {
  if (reply.IsConnectionError()) return ContentManager::GetStandardConnectionErrorMessage(rt);
  // Callers rely on this test: once the text is empty, ReadFeedback has a value and they use it
  // without checking again.
  if (!reply.ReadFeedback()) return ContentManager::GetStandardServerErrorMessage(rt);
  return {};
}

}  // namespace

// ---- controller ----

void InsertCodeController::Init() {
  if (AppManager* a = app()) _accountManager = a->Manager<AccountManager>();
}

std::string InsertCodeController::UserPhone() const {
  if (!_accountManager || !_accountManager->currentUser) return {};
  return LocalPhone(_accountManager->currentUser->phone, _accountManager->CallingCode());
}

void InsertCodeController::SendValidateSMS() {
  if (!_accountManager) return;
  // Copied when the request starts, so that _codePhone later names the phone this code was made
  // for, even if the user's phone changes before the reply.
  const std::optional<std::string> phone =
      _accountManager->currentUser ? std::optional(_accountManager->currentUser->phone) : std::nullopt;
  // The phone goes with the address, so that the code is made for the phone held now.
  SqlParameters fields;
  fields.Add("email", _accountManager->currentUser ? _accountManager->currentUser->email : std::string());
  fields.Add("phone", phone.value_or(""));
  Database::Post(*this, "User/sendValidateSMS", fields, [this, phone](const Reply& reply) {
    if (std::string failure = FailureText(runtime(), reply); !failure.empty()) return Report(failure);
    const auto feedback = reply.ReadFeedback();
    if (feedback->success) {
      _codePhone = phone;
      // A countdown still running is stopped first, so that two never count at the same time.
      StopCoroutine("WaitToResend");
      SecondsToResend = RESEND_SECONDS;
      StartCoroutine("WaitToResend", WaitToResend(RESEND_SECONDS));
      return;
    }
    Report(Translate(runtime(), feedback->message == "data_not_save" ? "code-generate-failed" : "unknown-error"));
  });
}

Task InsertCodeController::WaitToResend(int from) {
  return ResendCountdown(CurrentSecondsToResend, from, [this] {
    if (InsertCodeView* v = view()) v->ChangeResendTime();
  });
}

void InsertCodeController::ResumeCountdown() {
  // The seconds left outlast the closing: one stopped at 25 goes on from 25, and one that reached
  // 0 is not started.
  if (CurrentSecondsToResend > 0) StartCoroutine("WaitToResend", WaitToResend(CurrentSecondsToResend));
}

void InsertCodeController::ValidateCode(const std::string& code) {
  if (!_accountManager) return;
  if (_checking) {
    // Only the latest code is kept: if 2222 and then 3333 are typed while 1111 is being checked,
    // 3333 replaces 2222.
    _queuedCode = code;
    return;
  }
  // No code went to the phone held now (it was changed since): that code cannot confirm it.
  if (!_accountManager->currentUser || !_codePhone || *_codePhone != _accountManager->currentUser->phone) {
    Report(Translate(runtime(), "code-invalid"));
    return;
  }
  _checking = true;
  SqlParameters fields;
  fields.Add("email", _accountManager->currentUser->email);
  fields.Add("code", code);
  Database::Post(*this, "User/validateCode", fields, [this, code](const Reply& reply) { Checked(reply, code); });
}

void InsertCodeController::OnDisable() {
  // A check whose answer the closing dropped is over: the next code typed is checked at once.
  _checking = false;
  _queuedCode.reset();
}

void InsertCodeController::Checked(const Reply& reply, const std::string& code) {
  _checking = false;
  std::optional<std::string> next;
  // Takes the waiting code out before anything else, so a success drops it and a refusal can check
  // it without finding it queued again.
  std::swap(next, _queuedCode);
  std::string error = FailureText(runtime(), reply);
  if (error.empty()) {
    const auto feedback = reply.ReadFeedback();
    if (feedback->success) {
      StopCoroutine("WaitToResend");
      // Zeroed as well as stopped, or the next opening would resume the countdown.
      CurrentSecondsToResend = 0;
      // The code is used up: any further one is refused locally until a new SMS has been sent.
      _codePhone.reset();
      _accountManager->SaveCurrentUser();
      if (InsertCodeView* v = view()) v->ControllerSuccess();
      return;
    }
    error = Translate(runtime(), feedback->message == "code_not_is_same" ? "code-invalid" : "unknown-error");
  }
  Report(error);
  // Runs after _checking was cleared, otherwise ValidateCode would only queue the code again. The
  // same code is not sent twice in a row.
  if (next && *next != code) ValidateCode(*next);
}

void InsertCodeController::Report(const std::string& error) {
  if (InsertCodeView* v = view()) v->ControllerError(error);
}

// ---- view ----

void InsertCodeView::OnInit() {
  const std::string p = PREFIX;
  controller()->Init();
  _digitInputField = FindChild<InputField>(p + "InputField");
  _resendButton = FindChildObject(p + "PhoneLabel/PhoneResend/ResendButton");
  _resendText = FindChild<Text>(p + "PhoneLabel/PhoneResend/ResendButton/Text");
  _resendStyle = FindChild<ConfigStyle>(p + "PhoneLabel/PhoneResend/ResendButton/Text");
  _errorText.Bind(*this, p + "ErrorText");
  // Before any countdown the button reads as a resend that is possible.
  SetLabel(_resendText, Upper(localizationManager()->GetValue("resend")));
  SetResendColor("type2");
  if (_digitInputField) {
    _digitInputField->onValueChanged.AddListener([this](std::string) {
      // Only marks the change; the check waits for Update, so several changes within a frame lead
      // to one check.
      _codeChanged = true;
      // The caret stays at the end of the code.
      _digitInputField->SetCaretPosition(static_cast<int>(Utf8::Decode(_digitInputField->text()).size()));
    });
  }
  if (auto* resend = FindChild<Button>(p + "PhoneLabel/PhoneResend/ResendButton"))
    resend->onClick.AddListener([self = handleAs<InsertCodeView>()] {
      if (InsertCodeView* v = self.Get()) v->Resend();
    });
}

void InsertCodeView::OnOpened() {
  _errorText.Hide();
  SetLabel(FindChild<Text>(std::string(PREFIX) + "PhoneLabel/PhoneResend/PhoneText"), controller()->UserPhone());
  if (_digitInputField) _digitInputField->ActivateInputField();
  AccountManager* accounts = Accounts(*this);
  if (accounts && accounts->newUserInfoChanged) {
    // Cleared before sending, so reopening the screen sends no second SMS for the same change;
    // after a failure the user asks again with the resend button.
    accounts->newUserInfoChanged = false;
    controller()->SendValidateSMS();
  } else {
    controller()->ResumeCountdown();
  }
}

void InsertCodeView::OnClosed() {
  Empty(_digitInputField);
  // Reset after the field is emptied, so a change reported by the emptying does not reach Update.
  _codeChanged = false;
}

// The code is checked once per change that leaves exactly 4 characters, after the frame's typing
// (a pasted 5-character text is never checked on its way through 4).
void InsertCodeView::Update() {
  if (!_codeChanged || !_digitInputField) return;
  // Cleared before the length test, so a refused code is not sent again on every frame.
  _codeChanged = false;
  const std::string code = _digitInputField->text();
  if (Utf8::Decode(code).size() == CODE_LENGTH) controller()->ValidateCode(code);
}

std::string InsertCodeView::GetCode() const { return TextOf(_digitInputField); }

// A tap during the countdown sends nothing yet: it sets _resendSms, and ChangeResendTime sends the
// code when the seconds reach 0. Further taps until then are ignored.
void InsertCodeView::Resend() {
  if (_resendSms) return;
  InsertCodeController* c = controller();
  if (!c->CannotResendSms()) {
    c->SendValidateSMS();
    return;
  }
  _resendSms = true;
}

void InsertCodeView::SetResendColor(const std::string& id) {
  // ChangeResendTime asks for the colour on each tick, so an unchanged one is skipped.
  if (_resendStyle && _resendStyle->colorId != id) _resendStyle->ChangeColor(id);
}

// Called on the countdown's ticks, but does nothing until a tap has asked for a resend. At 0 it
// sends the code and puts the label and colour back; before that it shows the seconds left, or
// hides the button while they are not yet below SHOW_COUNTDOWN_BELOW.
void InsertCodeView::ChangeResendTime() {
  if (!_resendSms) return;
  InsertCodeController* c = controller();
  if (!c->CannotResendSms()) {
    c->SendValidateSMS();
    SetLabel(_resendText, Upper(localizationManager()->GetValue("resend")));
    SetResendColor("type2");
    // Without this reset, the ticks of the next countdown would count as another request and send
    // a further SMS at its end.
    _resendSms = false;
    return;
  }
  if (c->CurrentSecondsToResend < SHOW_COUNTDOWN_BELOW) {
    if (_resendButton && !_resendButton->activeSelf()) _resendButton->SetActive(true);
    SetLabel(_resendText, Upper(Format(localizationManager()->GetValue("resend-in-seconds-long"),
                                       std::to_string(c->CurrentSecondsToResend))));
  } else if (_resendButton) {
    _resendButton->SetActive(false);
  }
  SetResendColor("type1");
}

void InsertCodeView::ControllerSuccess() {
  // The values held for the new account are dropped once the phone is confirmed, before the next
  // screen opens.
  if (AccountManager* accounts = Accounts(*this)) accounts->ResetNewUserValues();
  interfaceManager()->SetInterface("RegisteredAccount", false, true);
}

void InsertCodeView::ControllerError(const std::string& text) { _errorText.Show(text); }

}  // namespace varko
