#include "accounts/screens/LoginView.h"

#include "core/app/Contracts.h"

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

void LoginView::OnInit() {
  _emailInputField = FindChild<InputField>("Content/EmailInputField");
  _passwordInputField = FindChild<InputField>("Content/PasswordInputField");
  _passwordToggle.Bind(*this, "Content/PasswordInputField");
  _errorText.Bind(*this, "Content/ErrorText");
  OnClick(*this, "Content/EnterButton", &LoginView::SignIn);
  if (auto* forget = FindChild<Button>("Content/ForgetPasswordButton"))
    forget->onClick.AddListener([nav = interfaceManager()] { OpenScreen(nav, "ForgetPassword"); });
  if (auto* reg = FindChild<Button>("Content/RegisterButton"))
    reg->onClick.AddListener([nav = interfaceManager()] { OpenScreen(nav, "Register"); });
  if (auto* back = FindChild<Button>("TopBar/BackButton"))
    back->onClick.AddListener([nav = interfaceManager()] {
      if (nav) nav->SetPreviousInterface();
    });
}

void LoginView::OnOpened() {
  Empty(_emailInputField);
  Empty(_passwordInputField);
  _previousInterface = HomeContract::SCREEN;
  InterfaceManager* nav = interfaceManager();
  if (!nav) return;
  nav->StartSubHistoric();
  _errorText.Hide();
  auto accounts = Accounts(*this) ? Accounts(*this)->handleAs<AccountManager>() : Handle<AccountManager>();
  nav->onPreviousCurrentInterface = [accounts, nav] {
    if (AccountManager* a = accounts.Get()) a->ResetUser();
    nav->CancelSubHistoric();
  };
}

void LoginView::OnClosed() {
  if (InterfaceManager* nav = interfaceManager()) nav->onPreviousCurrentInterface = nullptr;
  Empty(_passwordInputField);
  _passwordToggle.SetShown(false);
}

void LoginView::SignIn() {
  interfaceManager()->SetLoading(true);
  _errorText.Clear();
  controller()->SignIn(TextOf(_emailInputField), TextOf(_passwordInputField));
}

void LoginView::ShowError(const std::string& error) {
  interfaceManager()->SetLoading(false);
  _errorText.Show(error);
}

void LoginView::SignedIn(const std::string& value) {
  InterfaceManager* nav = interfaceManager();
  nav->SetLoading(false);
  if (value == "Register") {
    controller()->StartNewUser();
    OpenScreen(nav, "Register");
    return;
  }
  if (nav->ResetSubHistoric()) return;
  if (value == "Previous") {
    OpenScreen(nav, _previousInterface);
    return;
  }
  RestoreCanvas(runtime());
  OpenScreen(nav, value);
}

}  // namespace varko
