/*
 * Takes the address from the field to the controller and shows the outcome: the next screen on
 * success, an error text otherwise. Next starts the loading state and each of the two Controller
 * callbacks ends it.
 */
#include "accounts/screens/ForgetPasswordView.h"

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
  // Has to come before Validate: a badly formed address is answered within that call, and loading
  // switched on afterwards would stay on.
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

}  // namespace varko
