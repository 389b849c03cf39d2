/*
 * Runs the sign-up form: it fills the fields for an account still to be confirmed, collects them
 * into a user record and hands that to the controller. Next raises the loading state before
 * submitting. A refusal returns through ShowError, which lowers it, and on success the controller
 * lowers it and moves on.
 */
#include "accounts/screens/RegisterView.h"

#include "accounts/AccountManager.h"
#include "core/app/AppContext.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Toggle.h"

namespace varko {

using namespace account_screens;

void RegisterView::OnInit() {
  const std::string p = PREFIX;
  _nameInputField = FindChild<InputField>(p + "NameInputField");
  _emailInputField = FindChild<InputField>(p + "EmailInputField");
  _passwordInputField = FindChild<InputField>(p + "PasswordInputField");
  _phoneInputField = FindChild<InputField>(p + "PhoneInputField");
  _acceptTermsToggle = FindChild<Toggle>(p + "AcceptTermsToggle");
  _passwordToggle.Bind(*this, p + "PasswordInputField");
  _errorText.Bind(*this, p + "ErrorText");
  OnClick(*this, p + "NextButton", &RegisterView::Next);
  OnClick(*this, p + "AcceptTermsToggle/Button", &RegisterView::OpenTerms);
  // The back button's own back action goes back; leaving the form ends the sign-up flags.
  if (auto* back = FindChild<Button>("ScrollView/Viewport/Content/TopBar/BackButton"))
    back->onClick.AddListener([self = handleAs<RegisterView>()] {
      // Leaving through this button has to clear the sign-up flags, or the next opening would
      // still fill the form from the unconfirmed account.
      if (RegisterView* v = self.Get()) v->controller()->LeaveForm();
    });
}

void RegisterView::OnOpened() {
  _errorText.Hide();
  // Without an account to confirm, the fields are left as they are, so text typed before a visit
  // to the terms screen is not overwritten here.
  if (const auto user = controller()->AccountToConfirm()) {
    if (_nameInputField) _nameInputField->SetTextWithoutNotify(user->name);
    if (_emailInputField) _emailInputField->SetTextWithoutNotify(user->email);
    if (_phoneInputField) _phoneInputField->SetTextWithoutNotify(user->phone);
    // The password is not filled from the account; the user types it again.
    Empty(_passwordInputField);
  }
}

void RegisterView::OnClosed() {
  Empty(_passwordInputField);
  _passwordToggle.SetShown(false);
}

void RegisterView::OpenTerms() { OpenScreen(interfaceManager(), "TermsConditions"); }

void RegisterView::Next() {
  // The terms are checked before loading is raised, so this early return has nothing to undo. A
  // missing toggle counts as not accepted.
  if (!_acceptTermsToggle || !_acceptTermsToggle->isOn()) {
    _errorText.Show(localizationManager()->GetValue("accept-terms-to-register"));
    return;
  }
  interfaceManager()->SetLoading(true);
  _errorText.Clear();
  std::string phone = TextOf(_phoneInputField);
  // Drops a single leading zero: "011987654321" becomes "11987654321", while "0011" becomes "011".
  // The empty test must come first, since front() on an empty string is undefined.
  if (!phone.empty() && phone.front() == '0') phone.erase(0, 1);
  DatabaseModel::User form;
  form.name = TextOf(_nameInputField);
  form.email = TextOf(_emailInputField);
  form.password = TextOf(_passwordInputField);
  form.phone = phone;
  controller()->Submit(form);
}

void RegisterView::ShowError(const std::string& error) {
  interfaceManager()->SetLoading(false);
  _errorText.Show(error);
}

}  // namespace varko
