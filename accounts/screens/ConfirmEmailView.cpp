/*
 * Runs the screen shown after a password e-mail has been requested. OnInit prepares the controller
 * and finds the button parts, and OnOpened fills in the address and starts the countdown. Resend
 * sends at once when the countdown is over; a press made earlier is remembered in _resendEmail.
 * ChangeResendTime then shows the seconds left, and sends the remembered request when none remain.
 */
#include "accounts/screens/ConfirmEmailView.h"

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
  // An earlier press is still waiting, so further presses add no second request.
  if (_resendEmail) return;
  ConfirmEmailController* c = controller();
  if (!c->CannotResendEmail()) {
    c->Validate(c->GetAccountEmail());
    return;
  }
  // With 25 seconds left, say, nothing is sent here: the flag lets ChangeResendTime show 25 on the
  // button and send the request once the count is 0.
  _resendEmail = true;
}

void ConfirmEmailView::ChangeResendTime() {
  // Until a press is waiting, the button keeps its plain label although the countdown runs.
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

}  // namespace varko
