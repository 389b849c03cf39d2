/*
 * Carries a user through sign-in and sign-up, from the login form through the sign-up form and its
 * review to the final greeting. The login screen starts a sub-history, and a finished sign-in or
 * sign-up tries to return along it before opening another screen. The account manager's
 * creatingNewUser flag ties the steps together: it decides whether the form is filled in and
 * whether the review creates an account or goes straight to the code. Requests answer through
 * callbacks that hold handles, so an answer for a vanished screen is dropped.
 */
#include "accounts/screens/SignInScreens.h"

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

namespace {

// Opens a screen with the history recorded; a null navigator is ignored, so callers need not
// check.
void Open(InterfaceManager* navigator, const std::string& name) {
  if (navigator) navigator->SetInterface(name, false, true);
}

// The standard layout of the current screen's canvas, put back when a detour ends elsewhere.
void RestoreCanvas(Runtime& runtime) {
  // The hook may be unset, and calling an empty std::function would throw, so it is tested first.
  if (auto& restore = AppContext::Of(runtime).restoreStandardCanvas) restore();
}

}  // namespace

// ---- Login ----

void LoginView::OnInit() {
  _emailInputField = FindChild<InputField>("Content/EmailInputField");
  _passwordInputField = FindChild<InputField>("Content/PasswordInputField");
  _passwordToggle.Bind(*this, "Content/PasswordInputField");
  _errorText.Bind(*this, "Content/ErrorText");
  OnClick(*this, "Content/EnterButton", &LoginView::SignIn);
  if (auto* forget = FindChild<Button>("Content/ForgetPasswordButton"))
    forget->onClick.AddListener([nav = interfaceManager()] { Open(nav, "ForgetPassword"); });
  if (auto* reg = FindChild<Button>("Content/RegisterButton"))
    reg->onClick.AddListener([nav = interfaceManager()] { Open(nav, "Register"); });
  if (auto* back = FindChild<Button>("TopBar/BackButton"))
    back->onClick.AddListener([nav = interfaceManager()] {
      if (nav) nav->SetPreviousInterface();
    });
}

void LoginView::OnOpened() {
  Empty(_emailInputField);
  Empty(_passwordInputField);
  // The fallback target for SignedIn when no sub-history can be resumed.
  _previousInterface = "Home";
  InterfaceManager* nav = interfaceManager();
  if (!nav) return;
  nav->StartSubHistoric();
  _errorText.Hide();
  auto accounts = Accounts(*this) ? Accounts(*this)->handleAs<AccountManager>() : Handle<AccountManager>();
  // Going back from here abandons the sign-in: the half-made user is dropped and the sub-history
  // cancelled. The manager is held by handle, which is empty when there is none, so the reset is
  // then skipped while the cancel still runs.
  nav->onPreviousCurrentInterface = [accounts, nav] {
    if (AccountManager* a = accounts.Get()) a->ResetUser();
    nav->CancelSubHistoric();
  };
}

void LoginView::OnClosed() {
  // The hook lives on the navigator, not on this view, so it would outlast the screen if it were
  // not removed here.
  if (InterfaceManager* nav = interfaceManager()) nav->onPreviousCurrentInterface = nullptr;
  Empty(_passwordInputField);
  _passwordToggle.SetShown(false);
}

void LoginView::SignIn() {
  AccountManager* accounts = Accounts(*this);
  if (!accounts) return;
  interfaceManager()->SetLoading(true);
  _errorText.Clear();
  auto self = handleAs<LoginView>();
  // Both callbacks lower the loading state raised above, success by way of SignedIn.
  accounts->ValidateLogin(
      TextOf(_emailInputField), TextOf(_passwordInputField),
      [self](const std::string& value) {
        if (LoginView* v = self.Get()) v->SignedIn(value);
      },
      [self](const std::string& error) {
        if (LoginView* v = self.Get()) {
          v->interfaceManager()->SetLoading(false);
          v->_errorText.Show(error);
        }
      });
}

// Chooses the next screen from the value the login check returned. "Register" means the account
// must still be confirmed, "Previous" asks for the remembered screen, and other values are
// themselves screen names.
void LoginView::SignedIn(const std::string& value) {
  InterfaceManager* nav = interfaceManager();
  nav->SetLoading(false);
  // Handled before ResetSubHistoric so that the detour stays open during sign-up;
  // RegisteredAccountView::Enter ends it later. The flag is set before opening, because
  // RegisterView::OnOpened reads it to decide whether to fill the form.
  if (value == "Register") {
    if (AccountManager* accounts = Accounts(*this)) accounts->creatingNewUser = true;
    Open(nav, "Register");
    return;
  }
  // A resumed detour wins over the returned value. For example, "Previous" opens "Home" only if
  // this returns false.
  if (nav->ResetSubHistoric()) return;
  if (value == "Previous") {
    Open(nav, _previousInterface);
    return;
  }
  RestoreCanvas(runtime());
  Open(nav, value);
}

// ---- Register ----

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
      if (RegisterView* v = self.Get())
        if (AccountManager* a = Accounts(*v)) a->ResetNewUserValues();
    });
}

void RegisterView::OnOpened() {
  _errorText.Hide();
  AccountManager* accounts = Accounts(*this);
  // Both conditions are needed: the flag says an account awaits confirmation, and currentUser
  // holds the data to show. Otherwise the fields keep their contents.
  if (accounts && accounts->creatingNewUser && accounts->currentUser) {
    const DatabaseModel::User& user = *accounts->currentUser;
    if (_nameInputField) _nameInputField->SetTextWithoutNotify(user.name);
    if (_emailInputField) _emailInputField->SetTextWithoutNotify(user.email);
    if (_phoneInputField) _phoneInputField->SetTextWithoutNotify(LocalPhone(user.phone, accounts->CallingCode()));
    Empty(_passwordInputField);
  }
}

void RegisterView::OnClosed() {
  Empty(_passwordInputField);
  _passwordToggle.SetShown(false);
}

void RegisterView::OpenTerms() { Open(interfaceManager(), "TermsConditions"); }

void RegisterView::Next() {
  AccountManager* accounts = Accounts(*this);
  if (!accounts) return;
  if (!_acceptTermsToggle || !_acceptTermsToggle->isOn()) {
    _errorText.Show(localizationManager()->GetValue("accept-terms-to-register"));
    return;
  }
  InterfaceManager* nav = interfaceManager();
  nav->SetLoading(true);
  _errorText.Clear();
  std::string phone = TextOf(_phoneInputField);
  // Removes one leading zero, so "011987654321" is submitted as "11987654321"; an empty field
  // stays empty.
  if (!phone.empty() && phone.front() == '0') phone.erase(0, 1);
  DatabaseModel::User form;
  form.name = TextOf(_nameInputField);
  form.email = TextOf(_emailInputField);
  form.password = TextOf(_passwordInputField);
  form.phone = phone;
  auto self = handleAs<RegisterView>();
  // The flag tells the check whether this is a new account or an edit of one awaiting
  // confirmation. The form is captured by value because it is a local that ends with this method.
  accounts->ValidateRegister(
      form, accounts->creatingNewUser,
      [self, form] {
        RegisterView* v = self.Get();
        if (!v) return;
        InterfaceManager* n = v->interfaceManager();
        n->SetLoading(false);
        if (AccountManager* a = Accounts(*v)) a->newUserInfoChanged = true;
        // The record must be in place before the screen opens, since VerifyRegisterView::OnOpened
        // copies it into the labels.
        if (auto* review = n->GetInterface<VerifyRegisterView>("VerifyRegister")) review->_tempUser = form;
        Open(n, "VerifyRegister");
      },
      [self](const std::string& error) {
        if (RegisterView* v = self.Get()) {
          v->interfaceManager()->SetLoading(false);
          v->_errorText.Show(error);
        }
      });
}

// ---- VerifyRegister ----

void VerifyRegisterView::OnOpened() {
  const std::string p = "ScrollView/Viewport/Content/Content/";
  SetLabel(FindChild<Text>(p + "NameLabel/Text"), _tempUser.name);
  SetLabel(FindChild<Text>(p + "EmailLabel/Text"), _tempUser.email);
  SetLabel(FindChild<Text>(p + "PhoneLabel/Text"), _tempUser.phone);
  // One dot per character of the password, accented letters and emoji counting once.
  std::string dots;
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 and they are
  // skipped. "né" is the bytes 6E C3 A9: the first two add a dot, A9 does not, which makes two
  // dots.
  for (unsigned char c : _tempUser.password)
    if ((c & 0xC0) != 0x80) dots += '.';
  SetLabel(FindChild<Text>(p + "PasswordLabel/Text"), dots);
}

void VerifyRegisterView::OnInit() {
  OnClick(*this, "ScrollView/Viewport/Content/Content/NextButton", &VerifyRegisterView::Next);
}

void VerifyRegisterView::Next() {
  AccountManager* accounts = Accounts(*this);
  InterfaceManager* nav = interfaceManager();
  if (!accounts || !nav) return;
  // The account already exists in this case, so registering is skipped and the code screen opens
  // at once.
  if (accounts->creatingNewUser) {
    Open(nav, "InsertCode");
    return;
  }
  nav->SetLoading(true);
  auto self = handleAs<VerifyRegisterView>();
  accounts->Register(
      _tempUser,
      [self] {
        VerifyRegisterView* v = self.Get();
        if (!v) return;
        v->interfaceManager()->SetLoading(false);
        // Set once the account exists, so that coming back to this screen and pressing next leads
        // to the code instead of registering a second time.
        if (AccountManager* a = Accounts(*v)) a->creatingNewUser = true;
        Open(v->interfaceManager(), "InsertCode");
      },
      [self](const std::string& error) {
        VerifyRegisterView* v = self.Get();
        if (!v) return;
        v->interfaceManager()->SetLoading(false);
        // A refusal leaves the user on this screen, with creatingNewUser still false, so next can
        // try again.
        Toast::Show(v->runtime(), error);
      });
}

// ---- RegisteredAccount ----

void RegisteredAccountView::OnInit() {
  if (Object* back = FindChildObject("TopBar/BackButton")) back->SetActive(false);
  OnClick(*this, "Content/EnterButton", &RegisteredAccountView::Enter);
}

void RegisteredAccountView::OnOpened() {
  AccountManager* accounts = Accounts(*this);
  // Without a signed-in user the name is empty and the greeting is still shown.
  const std::string name = accounts && accounts->currentUser ? accounts->currentUser->name : std::string();
  SetLabel(FindChild<Text>("Content/TitleText"),
           Format(localizationManager()->GetValue("register-finished-message"), name));
  // Blocks the Android back button while the greeting is up; OnClosed sets it free again, since
  // the setting belongs to the shared navigator.
  interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::DontBackAndroidButton;
}

void RegisteredAccountView::OnClosed() { interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::Free; }

void RegisteredAccountView::Enter() {
  InterfaceManager* nav = interfaceManager();
  // Ends the detour that LoginView::OnOpened started. If there is none to resume, the standard
  // canvas is restored before "Home" opens.
  if (nav->ResetSubHistoric()) return;
  RestoreCanvas(runtime());
  Open(nav, "Home");
}

}  // namespace varko
