#include "accounts/screens/InsertCodeView.h"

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
    accounts->newUserInfoChanged = false;
    controller()->SendValidateSMS();
  } else {
    controller()->ResumeCountdown();
  }
}

void InsertCodeView::OnClosed() {
  Empty(_digitInputField);
  _codeChanged = false;
}

// The code is checked once per change that leaves exactly 4 characters, after the frame's typing
// (a pasted 5-character text is never checked on its way through 4).
void InsertCodeView::Update() {
  if (!_codeChanged || !_digitInputField) return;
  _codeChanged = false;
  const std::string code = _digitInputField->text();
  if (Utf8::Decode(code).size() == CODE_LENGTH) controller()->ValidateCode(code);
}

std::string InsertCodeView::GetCode() const { return TextOf(_digitInputField); }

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
  if (_resendStyle && _resendStyle->colorId != id) _resendStyle->ChangeColor(id);
}

void InsertCodeView::ChangeResendTime() {
  if (!_resendSms) return;
  InsertCodeController* c = controller();
  if (!c->CannotResendSms()) {
    c->SendValidateSMS();
    SetLabel(_resendText, Upper(localizationManager()->GetValue("resend")));
    SetResendColor("type2");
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
  if (AccountManager* accounts = Accounts(*this)) accounts->ResetNewUserValues();
  interfaceManager()->SetInterface("RegisteredAccount", false, true);
}

void InsertCodeView::ControllerError(const std::string& text) { _errorText.Show(text); }

}  // namespace varko
