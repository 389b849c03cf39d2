/*
 * Runs the new-password form: it keeps the address and token it was opened with, hands them with
 * the typed password to the controller, and shows the outcome. Enter raises the loading state, and
 * ControllerSuccess or ControllerError lowers it again. Leaving the screen wipes the password and
 * the token.
 */
#include "accounts/screens/RedefinePasswordView.h"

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

void RedefinePasswordView::SetInterface(InterfaceManager& navigator, const std::string& email,
                                        const std::string& passToken) {
  // The screen is opened before the address and token are assigned, so OnOpened must not rely on
  // them; they are first read in Enter.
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
  // With the token gone, a later opening has to bring its own through SetInterface.
  _passToken.clear();
}

void RedefinePasswordView::Enter() {
  interfaceManager()->SetLoading(true);
  controller()->Validate(_email, TextOf(_passwordInputField), _passToken);
}

void RedefinePasswordView::GoHome() {
  // The history is reset before "Login" is opened; the other way round, the reset would come after
  // that step was recorded.
  interfaceManager()->ResetHistoric();
  interfaceManager()->SetInterface("Login", false, true);
}

void RedefinePasswordView::ControllerSuccess() {
  interfaceManager()->SetLoading(false);
  interfaceManager()->SetInterface("RegisteredPassword", false, true);
}

// Also the path for a password refused before any request, so loading is lowered here whether or
// not something was sent.
void RedefinePasswordView::ControllerError(const std::string& text) {
  interfaceManager()->SetLoading(false);
  _errorText.Show(text);
}

}  // namespace varko
