/*
 * Plays account journeys through the running app: sign-up, sign-in, password recovery and the
 * codes sent by SMS. Helpers tap and type by object path, then Settle waits for the replies before
 * a test looks at the result. Outcomes are checked from three sides: the visible texts and screen
 * history, the AccountManager's state, and the simulator's request log. What a user would receive
 * by SMS or mail is read from the simulator's stored state. Passwords and tokens gathered along
 * the way are searched for in the captured log when a test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "accounts/screens/InsertCodeView.h"
#include "accounts/screens/ConfirmEmailView.h"
#include "accounts/screens/ForgetPasswordView.h"
#include "accounts/screens/RedefinePasswordView.h"
#include "accounts/screens/RegisteredPasswordView.h"
#include "core/app/AppManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "main/Driver.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"

namespace varko {
namespace {

using operator_sim::ScriptedReply;
using test::AppHarness;
using Json = nlohmann::ordered_json;

// An account the simulator already knows at start: tests sign in with this pair without
// registering it first.
constexpr const char* ANA = "ana.souza@example.com";
constexpr const char* ANA_PASSWORD = "dev-senha-ana";
// Common path inside the Register, VerifyRegister and InsertCode screens. It ends in a slash, so a
// part's name is appended directly.
constexpr const char* REG = "ScrollView/Viewport/Content/Content/";

// The real program's first scene against the in-process simulator, carried to the home screen;
// the steps are a user's: taps on the screen, typing into the focused field, the back key.
class AccountScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink goes in before the app starts, so that start-up lines are captured as well. It
    // writes into a member of this fixture and therefore has to be taken out again before the
    // fixture is destroyed.
    previousSink = Log::SetSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    harness = AppHarness::StartAtHome();
    // A failed assertion here makes GoogleTest skip the test body, so the tests can use the
    // harness and the pointers below without checking them.
    ASSERT_TRUE(harness);
    accounts = harness->app()->Manager<AccountManager>();
    lm = harness->app()->GetLocalizationManager();
    nav = harness->navigator();
  }
  // GoogleTest also runs this after a failed SetUp, when the harness may be null; resetting an
  // empty unique_ptr does nothing.
  void TearDown() override {
    // No password and no reset token reached the log.
    for (const std::string& secret : secrets) EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    // The app is closed while the capturing sink is still installed, so lines logged on the way
    // down have a live string to go to. The previous sink returns afterwards.
    harness.reset();
    Log::SetSink(previousSink);
  }

  // Frames in small steps of virtual time until `predicate` holds (the replies arrive in real time).
  bool Pump(const std::function<bool()>& predicate) {
    // Waiting for network activity between frames lets real time pass while virtual time hardly
    // moves: 500 frames make one virtual second. With larger steps, the 60-second countdown or the
    // 5-second error text could run down while a reply is awaited.
    return harness->RunUntil([&] {
      if (predicate()) return true;
      harness->http().WaitForActivity(2);
      return false;
    }, 0.002);
  }
  bool Settle() {
    // Both conditions are needed: no request on its way, and no loading overlay left over the
    // screen. Callers assert the result, so a wait that does not succeed fails at that point.
    return Pump([&] { return harness->http().InFlight() == 0 && !nav->IsLoading(); });
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (auto& t : Driver::VisibleTexts(harness->runtime())) out.push_back(t.text);
    return out;
  }
  bool Shows(const std::string& text) {
    auto texts = Texts();
    // A substring match: a phone number is found inside a longer sentence, and a negative check
    // such as "+51" covers every visible text. An empty argument matches as soon as one text is
    // visible, so pass real text.
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
  }
  // Expected texts are looked up by key, so the tests do not depend on the wording of the
  // localisation.
  std::string T(std::string_view key) const { return lm->GetValue(key); }
  std::string Path(const std::string& screen, const std::string& part) const { return "Canvas/" + screen + "/" + part; }

  void Tap(const std::string& path) {
    // A failed ASSERT in a helper leaves the helper, not the test that called it. That is why
    // callers check the screen again after the steps that matter.
    ASSERT_TRUE(harness->Tap(path)) << path;
    // Gives the app two frames to act on the tap before the caller looks at the outcome.
    harness->Frame(2);
  }
  // A tap on the field, then the text typed on the keyboard.
  void Type(const std::string& path, const std::string& text) {
    Tap(path);
    Object* o = harness->Find(path);
    auto* field = o ? o->GetComponent<InputField>() : nullptr;
    // Typed text goes to the focused field, so a tap that did not give focus must stop here
    // instead of typing elsewhere.
    ASSERT_TRUE(field && field->isFocused()) << path;
    // Clears the old content first, which lets a test refill the same form. The length is read
    // once, so a shrinking field cannot end the loop early. It counts bytes, so accented text gets
    // more presses than it has characters.
    for (size_t i = 0, n = field->text().size(); i < n; ++i) harness->runtime().input().KeyBackspace();
    harness->runtime().input().Text(text);
    harness->Frame(2);
  }
  std::string FieldText(const std::string& path) const {
    Object* o = harness->Find(path);
    auto* field = o ? o->GetComponent<InputField>() : nullptr;
    // The placeholder keeps a field that was not found apart from an empty one, which matters
    // where a test expects "".
    return field ? field->text() : "<no field>";
  }
  // Screen names in the navigator's order, oldest first: Menu opened from Home gives {"Home",
  // "Menu"}.
  std::vector<std::string> History() const {
    std::vector<std::string> names;
    for (auto& h : nav->history()) names.push_back(h.name);
    return names;
  }
  int Requests(const std::string& endpoint) const {
    int n = 0;
    // Adds 1 for each matching entry since the app started, requests answered by a scripted
    // failure included. Tests that repeat an action therefore compare with a count taken
    // beforehand.
    for (auto& r : harness->sim()->Log()) n += r.endpoint == endpoint;
    return n;
  }
  // Stands in for reading the SMS. The contains check comes first because indexing an absent key
  // would insert a null, and reading that as a string would throw; an address without a code gives
  // "".
  std::string SmsCode(const std::string& email) {
    return harness->sim()->State().WithSection("accounts", [&](Json& s) {
      return s["codes"].contains(email) ? s["codes"][email]["code"].get<std::string>() : std::string();
    });
  }
  // Stands in for opening the password mail: returns the token stored for this address, or "" when
  // no reset was requested.
  std::string ResetToken(const std::string& email) {
    return harness->sim()->State().WithSection("accounts", [&](Json& s) {
      return s["resets"].contains(email) ? s["resets"][email]["token"].get<std::string>() : std::string();
    });
  }
  std::string LastToast() const {
    auto& shown = UiSystem::Of(harness->runtime()).toasts().shown();
    return shown.empty() ? "" : shown.back().text;
  }

  // Expects the home screen, whose bottom bar holds the login button.
  void OpenLogin() {
    Tap("Canvas/BottomBar/LoginButton");
    ASSERT_EQ(harness->Screen(), "Login");
    ASSERT_TRUE(Shows(T("login-title")));
  }
  void SignIn(const std::string& email, const std::string& password) {
    // Noted before it is typed, so even a refused password is searched for in the log. The helper
    // does not judge the outcome: the caller checks whether the sign-in went through.
    secrets.push_back(password);
    Type(Path("Login", "Content/EmailInputField"), email);
    Type(Path("Login", "Content/PasswordInputField"), password);
    Tap(Path("Login", "Content/EnterButton"));
    ASSERT_TRUE(Settle());
  }
  // Fills the sign-up form, ticks the terms and presses next.
  void FillForm(const std::string& name, const std::string& email, const std::string& password,
                const std::string& phone, bool terms = true) {
    secrets.push_back(password);
    const std::string p = std::string(REG);
    Type(Path("Register", p + "NameInputField"), name);
    Type(Path("Register", p + "EmailInputField"), email);
    Type(Path("Register", p + "PasswordInputField"), password);
    Type(Path("Register", p + "PhoneInputField"), phone);
    // The pointer is read again after the tap below, to confirm that the toggle really changed.
    auto* toggle = harness->Find(Path("Register", p + "AcceptTermsToggle"))->GetComponent<Toggle>();
    // The toggle may still be on from an earlier pass through the form, and a blind tap would then
    // turn it off. It is tapped only when its state differs from the wanted one.
    if (toggle->isOn() != terms) Tap(Path("Register", p + "AcceptTermsToggle"));
    ASSERT_EQ(toggle->isOn(), terms);
    Tap(Path("Register", p + "NextButton"));
    ASSERT_TRUE(Settle());
  }
  // From home to the code screen of a new account.
  void SignUpToCode(const std::string& email) {
    OpenLogin();
    Tap(Path("Login", "Content/RegisterButton"));
    ASSERT_EQ(harness->Screen(), "Register");
    // The phone carries a leading zero on purpose: the form must drop it before the number is
    // sent.
    FillForm("Nova Conta", email, "segredo1", "011987654321");
    ASSERT_EQ(harness->Screen(), "VerifyRegister");
    // The form only gathers the data; this button is the step that creates the account with
    // User/save. Opening the code screen then requests the SMS.
    Tap(Path("VerifyRegister", std::string(REG) + "NextButton"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(harness->Screen(), "InsertCode");
  }
  // No button follows: the screen sends the code for checking by itself once four characters are
  // in the field.
  void TypeCode(const std::string& code) { Type(Path("InsertCode", std::string(REG) + "InputField"), code); }

  Log::Sink previousSink;
  // Everything logged since SetUp, one entry per line.
  std::string logged;
  // Texts that must not appear in the log. A test that uses a new password or token adds it here,
  // otherwise TearDown does not look for it.
  std::vector<std::string> secrets;
  std::unique_ptr<AppHarness> harness;
  // This pointer and the two below are borrowed from the harness and must not be used after it is
  // reset.
  AccountManager* accounts = nullptr;
  LocalizationManager* lm = nullptr;
  InterfaceManager* nav = nullptr;
};

TEST_F(AccountScreensTest, SignUpConfirmThePhoneAndLandSignedInWhereTheDetourBegan) {
  SignUpToCode("nova@example.com");
  // The review showed the form's data (the phone without its leading zero, the password as dots).
  EXPECT_EQ(Requests("User/check"), 1);
  // Held in a local variable so that the iterator found below stays valid and is compared with the
  // end of the same list.
  auto saved = harness->sim()->Log();
  auto save = std::find_if(saved.begin(), saved.end(), [](auto& r) { return r.endpoint == "User/save"; });
  ASSERT_NE(save, saved.end());
  // "011987654321" loses its zero, and Brazil's calling code goes in front: "+55" and
  // "11987654321".
  EXPECT_EQ(save->Field("phone"), "+5511987654321");
  EXPECT_TRUE(Shows("11987654321"));
  EXPECT_EQ(Requests("User/sendValidateSMS"), 1);
  const std::string code = SmsCode("nova@example.com");
  ASSERT_EQ(code.size(), 4u);

  // A wrong code is refused and shown under the field; the typed text stays.
  TypeCode(code == "0000" ? "1111" : "0000");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(harness->Screen(), "InsertCode");
  EXPECT_TRUE(Shows(T("code-invalid")));
  EXPECT_EQ(FieldText(Path("InsertCode", std::string(REG) + "InputField")).size(), 4u);

  TypeCode(code);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(harness->Screen(), "RegisteredAccount");
  std::string greeting = T("register-finished-message");
  // The three characters of the "{0}" placeholder give way to the name typed in the form.
  greeting.replace(greeting.find("{0}"), 3, "Nova Conta");
  EXPECT_TRUE(Shows(greeting));
  // Both sign-up flags are already cleared on this screen, before its button is pressed.
  EXPECT_FALSE(accounts->creatingNewUser);
  EXPECT_FALSE(accounts->newUserInfoChanged);
  // The back key does nothing here.
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "RegisteredAccount");

  Tap(Path("RegisteredAccount", "Content/EnterButton"));
  EXPECT_EQ(harness->Screen(), "Home");
  // Login and the sign-up screens must be gone from the history, or the back key would lead into a
  // finished sign-up.
  EXPECT_EQ(History(), std::vector<std::string>{"Home"});
  EXPECT_TRUE(Shows(T("profile")));
  ASSERT_TRUE(accounts->HasUser());
  EXPECT_TRUE(accounts->currentUser->is_authenticated);
  EXPECT_EQ(Requests("User/validateCode"), 2) << "the wrong code, then the right one";
  auto file = harness->app()->GetFileManager()->LoadTextFile(AccountManager::USER_KEY);
  ASSERT_TRUE(file.ok());
  // The stored user file must hold the account without the password.
  EXPECT_EQ(file.text.find("segredo1"), std::string::npos);
  // The server confirmed the account: signing in again answers it as confirmed.
  EXPECT_TRUE(harness->sim()->State().WithSection("accounts", [](Json& s) {
    for (auto& u : s["users"])
      if (u["email"] == "nova@example.com") return u["is_authenticated"].get<bool>();
    // An address that was not stored at all fails the check as well.
    return false;
  }));
}

TEST_F(AccountScreensTest, SignInFromTheMenuReturnsThereWithNoSignInScreensLeft) {
  Tap("Canvas/Home/Header/MenuButton");
  ASSERT_EQ(harness->Screen(), "Menu");
  // What another area does when it needs a signed-in user.
  accounts->GoToUserPanel();
  // The detour starts from Menu, not Home, so the test can tell a return to the starting screen
  // from a plain return to Home.
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "Login");
  // A wrong password first: its text under the form, the overlay gone, then faded after 5 s.
  SignIn(ANA, "not-her-password");
  EXPECT_EQ(harness->Screen(), "Login");
  EXPECT_TRUE(Shows(T("default-type-error")));
  EXPECT_FALSE(nav->IsLoading());
  // 2.5 s is half of the text's life, so it must still be there; a further 2.6 s makes 5.1 s, just
  // past the limit.
  harness->Advance(2.5, 0.1);
  EXPECT_TRUE(Shows(T("default-type-error")));
  harness->Advance(2.6, 0.1);
  EXPECT_FALSE(Shows(T("default-type-error")));

  SignIn(ANA, ANA_PASSWORD);
  EXPECT_EQ(harness->Screen(), "Menu");
  // Login has left the history, so one press of the back key leads from Menu to Home.
  EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Menu"}));
  ASSERT_TRUE(accounts->HasUser());
  EXPECT_EQ(accounts->currentUser->email, ANA);
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(AccountScreensTest, BackFromLoginLeavesNoDetourAndNoUser) {
  OpenLogin();
  Tap(Path("Login", "Content/ForgetPasswordButton"));
  Type(Path("ForgetPassword", "Content/EmailInputField"), ANA);
  Tap(Path("ForgetPassword", "Content/EnterButton"));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(harness->Screen(), "ConfirmEmail");
  // The request signs nobody in.
  EXPECT_FALSE(accounts->HasUser());
  // Each press goes back one screen. Leaving Login also ends the detour, so its separate history
  // and the recovery address are cleared.
  for (const char* expected : {"ForgetPassword", "Login", "Home"}) {
    harness->PressBack();
    harness->Frame(2);
    EXPECT_EQ(harness->Screen(), expected);
  }
  EXPECT_EQ(History(), std::vector<std::string>{"Home"});
  EXPECT_FALSE(nav->subHistoricActive());
  EXPECT_TRUE(accounts->passwordRecoveryEmail.empty());
  // The home screen still offers the login, as there is no user.
  EXPECT_TRUE(Shows(T("login")));
}

TEST_F(AccountScreensTest, AnUnconfirmedAccountIsTakenBackThroughTheFormToTheCode) {
  // An account whose phone was never confirmed.
  harness->sim()->State().WithSection("accounts", [](Json&) { return 0; });
  bool created = false;
  DatabaseModel::User user;
  user.name = "Rita Prado";
  user.email = "rita@example.com";
  user.password = "senha-rita";
  user.phone = "21988887777";
  secrets.push_back(user.password);
  // The account is created through the manager, without the screens, and no code is entered, so it
  // stays unconfirmed. There is no failure callback: if registering fails, the flag stays false
  // and the Pump assertion reports it.
  accounts->Register(user, [&] { created = true; }, nullptr);
  ASSERT_TRUE(Pump([&] { return created; }));
  // Drops the user the manager holds after registering, so the sign-in below starts without one.
  accounts->ResetUser();

  OpenLogin();
  SignIn("rita@example.com", "senha-rita");
  // The password was right, but an unconfirmed account leads to the form instead of Home, in the
  // same mode as a new sign-up.
  ASSERT_EQ(harness->Screen(), "Register");
  EXPECT_TRUE(accounts->creatingNewUser);
  const std::string p = std::string(REG);
  EXPECT_EQ(FieldText(Path("Register", p + "NameInputField")), "Rita Prado");
  EXPECT_EQ(FieldText(Path("Register", p + "EmailInputField")), "rita@example.com");
  EXPECT_EQ(FieldText(Path("Register", p + "PhoneInputField")), "21988887777");
  // The known data is filled in again, but the password has to be typed anew.
  EXPECT_EQ(FieldText(Path("Register", p + "PasswordInputField")), "");

  FillForm("Rita Prado", "rita@example.com", "senha-rita", "21955554444");
  ASSERT_EQ(harness->Screen(), "VerifyRegister");
  // The account exists, so its own address must not be tested as taken; the changed phone goes out
  // through User/editNewUserInfo instead.
  EXPECT_EQ(Requests("User/check"), 0);
  EXPECT_EQ(Requests("User/editNewUserInfo"), 1);
  // Registering above has already sent one User/save, so the test compares with this count to show
  // that no second account is created.
  const int saves = Requests("User/save");
  Tap(Path("VerifyRegister", p + "NextButton"));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(harness->Screen(), "InsertCode");
  EXPECT_EQ(Requests("User/save"), saves);
  // The code screen must show the phone just entered, not the one from registration.
  EXPECT_TRUE(Shows("21955554444"));
  TypeCode(SmsCode("rita@example.com"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(harness->Screen(), "RegisteredAccount");
  Tap(Path("RegisteredAccount", "Content/EnterButton"));
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_EQ(History(), std::vector<std::string>{"Home"});
}

TEST_F(AccountScreensTest, TheFormShowsTheFirstRuleBrokenAndATakenAddress) {
  struct Case {
    const char* what;
    std::string name, email, password, phone;
    bool terms;
    std::string expected;  // a text on screen; empty: the review opens
  };
  const std::string tenThousand(10000, 'a');
  // All rows go through the same open form. Each failing row breaks one rule, so the text on
  // screen can be traced to it. An address that differs from a stored one only in case counts as
  // taken.
  const std::vector<Case> cases = {
      {"terms off", "Nova Conta", "nova@example.com", "segredo1", "11987654321", false, T("accept-terms-to-register")},
      {"one word", "Nova", "nova@example.com", "segredo1", "11987654321", true, T("need-lastname")},
      {"blanks only", "   ", "nova@example.com", "segredo1", "11987654321", true, T("empty-name")},
      {"no e-mail", "Nova Conta", "", "segredo1", "11987654321", true, T("empty-email")},
      {"no domain", "Nova Conta", "nova@", "segredo1", "11987654321", true, T("invalid-email")},
      // The address field takes only what an address may hold: accents and blanks do not go in.
      {"accents and blanks in the address", "Nova Conta", "jo ão@exémplo.com", "segredo1", "11987654321", true, ""},
      {"short password", "Nova Conta", "nova@example.com", "abc", "11987654321", true, T("short-password")},
      {"no phone", "Nova Conta", "nova@example.com", "segredo1", "", true, T("empty-phone")},
      {"Peru's length in Brazil", "Nova Conta", "nova@example.com", "segredo1", "9876543210", true, T("need-ddd")},
      {"taken, other case", "Nova Conta", "ANA.Souza@example.com", "segredo1", "11987654321", true, T("email-already-exists")},
      {"accents and emoji", "Zoë Ñandú 🚗", "zoe@example.com", "s3nh@ç🚗", "11987654321", true, ""},
      {"very long name", tenThousand + " " + tenThousand, "longo@example.com", "segredo1", "11987654321", true, ""},
  };
  OpenLogin();
  Tap(Path("Login", "Content/RegisterButton"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the form is sent, to tell whether this row reached the server.
    const int checks = Requests("User/check");
    FillForm(c.name, c.email, c.password, c.phone, c.terms);
    EXPECT_FALSE(nav->IsLoading());
    if (c.expected.empty()) {
      EXPECT_EQ(harness->Screen(), "VerifyRegister");
      const std::string typed =
          harness->Find(Path("VerifyRegister", std::string(REG) + "EmailLabel/Text"))->GetComponent<Text>()->plainText();
      EXPECT_EQ(typed.find_first_of(" ãé"), std::string::npos);
      EXPECT_TRUE(Shows(typed)) << typed;
      harness->PressBack();
      harness->Frame(2);
    } else {
      EXPECT_EQ(harness->Screen(), "Register");
      EXPECT_TRUE(Shows(c.expected)) << c.expected;
      // Whether an address is taken is for the server to say; the other rules must stop the form
      // before a User/check is sent.
      if (c.expected != T("email-already-exists")) {
        EXPECT_EQ(Requests("User/check"), checks);
      }
    }
    // The next row needs the form open again, whichever way this one ended.
    ASSERT_EQ(harness->Screen(), "Register");
  }
}

TEST_F(AccountScreensTest, ANewCodeOnlyAfterSixtySecondsOfTheCountdown) {
  SignUpToCode("nova@example.com");
  auto* view = harness->Find("Canvas/InsertCode")->GetComponent<InsertCodeView>();
  const std::string button = Path("InsertCode", std::string(REG) + "PhoneLabel/PhoneResend/ResendButton");
  auto* code = view->controller();
  // Time runs in steps of 0.05 s here, since the countdown itself is under test. Ten seconds in, a
  // press must wait instead of sending.
  ASSERT_TRUE(harness->RunUntil([&] { return code->CurrentSecondsToResend == 50; }, 0.05));
  Tap(button);
  Tap(button);  // a second press queues nothing more
  EXPECT_TRUE(view->resendPending());
  ASSERT_TRUE(harness->RunUntil([&] { return code->CurrentSecondsToResend == 45; }, 0.05));
  // While the resend waits, the button gives way to the countdown text, so its path finds nothing.
  EXPECT_EQ(harness->Find(button), nullptr);
  ASSERT_TRUE(harness->RunUntil([&] { return code->CurrentSecondsToResend == 44; }, 0.05));
  EXPECT_TRUE(Shows(account_screens::Upper(account_screens::Format(T("resend-in-seconds-long"), "44"))));
  EXPECT_EQ(Requests("User/sendValidateSMS"), 1);
  ASSERT_TRUE(harness->RunUntil([&] { return code->CurrentSecondsToResend == 1; }, 0.05));
  EXPECT_EQ(Requests("User/sendValidateSMS"), 1);
  // Nobody taps here: the waiting resend goes out by itself when the countdown ends.
  ASSERT_TRUE(harness->RunUntil([&] { return Requests("User/sendValidateSMS") == 2; }, 0.05));
  ASSERT_TRUE(Settle());
  // Still two after everything has settled, so the double press led to one resend.
  EXPECT_EQ(Requests("User/sendValidateSMS"), 2);
  EXPECT_TRUE(Shows(account_screens::Upper(T("resend"))));
  EXPECT_FALSE(view->resendPending());
  // The resend starts a full countdown again. Settle moves virtual time so little that the first
  // second has not passed yet.
  EXPECT_EQ(view->controller()->CurrentSecondsToResend, 60);
}


TEST_F(AccountScreensTest, PasswordEMailThenANewPasswordWithTheTokenFromTheMail) {
  OpenLogin();
  Tap(Path("Login", "Content/ForgetPasswordButton"));
  ASSERT_EQ(harness->Screen(), "ForgetPassword");
  const std::string field = Path("ForgetPassword", "Content/EmailInputField");
  const std::string send = Path("ForgetPassword", "Content/EnterButton");
  Tap(send);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shows(T("field-email-empty")));
  Type(field, "ana@");
  Tap(send);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shows(T("field-email-invalid")));
  Type(field, "nobody@example.com");
  Tap(send);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shows(T("user-not-registered")));
  // Three presses but one request: the empty and the malformed address were stopped in the app,
  // and only the unknown one was sent.
  EXPECT_EQ(Requests("User/forgetPassword"), 1);

  Type(field, ANA);
  Tap(send);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(harness->Screen(), "ConfirmEmail");
  EXPECT_TRUE(Shows(ANA));
  EXPECT_FALSE(accounts->HasUser());
  // A resend 10 s in waits for the countdown, then goes by itself.
  auto* confirm = harness->Find("Canvas/ConfirmEmail")->GetComponent<ConfirmEmailView>();
  auto* countdown = confirm->controller();
  ASSERT_TRUE(harness->RunUntil([&] { return countdown->CurrentSecondsToResend == 50; }, 0.05));
  Tap(Path("ConfirmEmail", "Content/EmailResend/ForgetPasswordButton"));
  EXPECT_TRUE(confirm->resendPending());
  ASSERT_TRUE(harness->RunUntil([&] { return countdown->CurrentSecondsToResend == 49; }, 0.05));
  EXPECT_TRUE(Shows(account_screens::Upper(account_screens::Format(T("resend-in-seconds"), "49"))));
  // One request for the unknown address and one for the known one; the waiting resend is not among
  // them yet.
  EXPECT_EQ(Requests("User/forgetPassword"), 2);
  ASSERT_TRUE(harness->RunUntil([&] { return countdown->CurrentSecondsToResend == 1; }, 0.05));
  EXPECT_EQ(Requests("User/forgetPassword"), 2);
  ASSERT_TRUE(harness->RunUntil([&] { return Requests("User/forgetPassword") == 3; }, 0.05));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(LastToast(), T("sent"));
  // Read after the resend, so it is the token the simulator holds at this point.
  const std::string token = ResetToken(ANA);
  ASSERT_FALSE(token.empty());
  secrets.push_back(token);

  // Opens the screen directly with address and token, in place of following the mail.
  RedefinePasswordView::SetInterface(*nav, ANA, token);
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "RedefinePassword");
  const std::string password = Path("RedefinePassword", "Content/PasswordInputField");
  const std::string save = Path("RedefinePassword", "Content/EnterButton");
  Type(password, "abc");
  Tap(save);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shows(T("field-password-short")));
  // A password that is too short must not reach the server, where it could use up the token.
  EXPECT_EQ(Requests("User/resetPassword"), 0);
  // The eye shows what was typed.
  auto* input = harness->Find(password)->GetComponent<InputField>();
  // The mask shows one star for each character typed.
  EXPECT_EQ(input->displayText(), "***");
  Tap(password + "/TogglePassword");
  EXPECT_EQ(input->displayText(), "abc");
  secrets.push_back("nova-senha-ana");
  Type(password, "nova-senha-ana");
  Tap(save);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(harness->Screen(), "RegisteredPassword");
  // The back key must not return to the form of a password change that is already done.
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "RegisteredPassword");
  Tap(Path("RegisteredPassword", "Content/EnterButton"));
  ASSERT_EQ(harness->Screen(), "Login");

  // The same token again is refused; the new password signs in, the old one does not.
  RedefinePasswordView::SetInterface(*nav, ANA, token);
  harness->Frame(2);
  Type(password, "outra-senha");
  secrets.push_back("outra-senha");
  Tap(save);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(harness->Screen(), "RedefinePassword");
  EXPECT_TRUE(Shows(T("reset-token-invalid")));
  Tap(Path("RedefinePassword", "Content/GoHomeButton"));
  ASSERT_EQ(harness->Screen(), "Login");
  // Login is now the whole history, with no way back to the used form.
  EXPECT_EQ(History(), std::vector<std::string>{"Login"});
  // Also shows that the refused attempt changed nothing: "nova-senha-ana" is still the password
  // that signs in.
  SignIn(ANA, ANA_PASSWORD);
  EXPECT_TRUE(Shows(T("default-type-error")));
  SignIn(ANA, "nova-senha-ana");
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_TRUE(accounts->HasUser());
  for (auto& r : harness->sim()->Log())
    if (r.endpoint == "User/resetPassword") {
      // Both reset requests are in the simulator's log, and neither may show the token itself.
      EXPECT_EQ(r.Field("pass_token"), "[hidden]");
    }
}

TEST_F(AccountScreensTest, AnExpiredTokenIsRefused) {
  bool asked = false;
  // Requests the token through the manager, since the screens for it are not the subject here.
  accounts->ForgetPassword(ANA, [&] { asked = true; }, nullptr);
  ASSERT_TRUE(Pump([&] { return asked; }));
  const std::string token = ResetToken(ANA);
  secrets.push_back(token);
  harness->sim()->State().WithSection("accounts", [](Json& s) {
    // Moves the expiry into the past in the simulator's own state, instead of waiting for it.
    s["resets"][ANA]["expires"] = 0;
    return 0;
  });
  RedefinePasswordView::SetInterface(*nav, ANA, token);
  harness->Frame(2);
  Type(Path("RedefinePassword", "Content/PasswordInputField"), "nova-senha");
  Tap(Path("RedefinePassword", "Content/EnterButton"));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shows(T("reset-token-invalid")));
}

// Every kind of failed reply shows its own text under the form, with the overlay gone.
TEST_F(AccountScreensTest, EveryServerFailureShowsItsText) {
  struct Case {
    const char* what;
    const char* endpoint;
    ScriptedReply reply;
    std::string expected;
  };
  const std::string connection = T("connection-error");
  const std::string server = T("server-error");
  // A time-out is shown as a connection problem; the other failures, an unknown message among
  // them, share the server text.
  const std::vector<Case> cases = {
      {"time-out", "User/get", ScriptedReply::Marker("timeOut"), connection},
      {"request error", "User/get", ScriptedReply::Marker("request-error"), server},
      {"empty", "User/get", ScriptedReply::Empty(), server},
      {"garbage", "User/get", ScriptedReply::Garbage(), server},
      {"unknown message", "User/get", ScriptedReply::Record({{"success", false}, {"message", "what"}}), server},
  };
  OpenLogin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One scripted reply for the one request that follows. The password is right, so a failure can
    // come only from the reply.
    harness->sim()->Script(c.endpoint, {c.reply});
    SignIn(ANA, ANA_PASSWORD);
    EXPECT_EQ(harness->Screen(), "Login");
    EXPECT_FALSE(nav->IsLoading());
    EXPECT_TRUE(Shows(c.expected)) << c.expected;
    // A failed reply must not leave a half-filled user behind.
    EXPECT_FALSE(accounts->HasUser());
  }
  // A record without its id is no user.
  harness->sim()->Script("User/get", {ScriptedReply::Record({{"name", "Ana"}, {"email", ANA}, {"is_authenticated", true}})});
  SignIn(ANA, ANA_PASSWORD);
  EXPECT_FALSE(nav->IsLoading());
  EXPECT_NE(harness->Screen(), "RegisteredAccount");
}

TEST_F(AccountScreensTest, CodeScreenFailuresAndACodeTypedWhileTheLastOneIsChecked) {
  // Scripted before the sign-up, because the code screen sends its first request as soon as it
  // opens.
  harness->sim()->Script("User/sendValidateSMS", {ScriptedReply::Record({{"success", false}, {"message", "data_not_save"}})});
  SignUpToCode("nova@example.com");
  EXPECT_TRUE(Shows(T("code-generate-failed")));
  // No countdown after a failed send: resend sends at once.
  Tap(Path("InsertCode", std::string(REG) + "PhoneLabel/PhoneResend/ResendButton"));
  ASSERT_TRUE(Settle());
  // The failed request and the one just sent. Only the second leaves a code to read.
  EXPECT_EQ(Requests("User/sendValidateSMS"), 2);
  const std::string code = SmsCode("nova@example.com");
  ASSERT_EQ(code.size(), 4u);

  harness->sim()->Script("User/validateCode", {ScriptedReply::Garbage()});
  TypeCode(code);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Shows(T("server-error")));
  // Five characters are never checked.
  const int checks = Requests("User/validateCode");
  TypeCode(code + "5");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests("User/validateCode"), checks);

  // A wrong code whose answer is slow, then the right one typed before it arrives.
  const std::string wrong = code == "0000" ? "1111" : "0000";
  harness->sim()->Script("User/validateCode", {ScriptedReply::Delay(300)});
  // The next code is typed without a Settle in between, so the first answer is still on its way.
  TypeCode(wrong);
  TypeCode(code);
  ASSERT_TRUE(Settle());
  // Both codes must be checked: the second is not dropped because the first is pending, and the
  // late refusal must not undo the success.
  EXPECT_EQ(Requests("User/validateCode"), checks + 2);
  EXPECT_EQ(harness->Screen(), "RegisteredAccount");
}

TEST_F(AccountScreensTest, ACreateFailureIsAToastAndTheReviewStays) {
  OpenLogin();
  Tap(Path("Login", "Content/RegisterButton"));
  FillForm("Nova Conta", "nova@example.com", "segredo1", "11987654321");
  ASSERT_EQ(harness->Screen(), "VerifyRegister");
  // The address check has already passed, so the failure hits only the request that creates the
  // account.
  harness->sim()->Script("User/save", {ScriptedReply::Marker("timeOut")});
  Tap(Path("VerifyRegister", std::string(REG) + "NextButton"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(harness->Screen(), "VerifyRegister");
  EXPECT_EQ(LastToast(), T("connection-error"));
  EXPECT_FALSE(nav->IsLoading());
  // The terms link opens the terms, and back returns to the form.
  harness->PressBack();
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "Register");
  Tap(Path("Register", std::string(REG) + "AcceptTermsToggle/Button"));
  EXPECT_EQ(harness->Screen(), "TermsConditions");
  // Lets whatever the terms screen loads finish before it is left.
  ASSERT_TRUE(Settle());
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Register");
}

TEST_F(AccountScreensTest, PeruCallsWithItsOwnCodeAndLength) {
  // Set before the form opens, so that Peru's length rule and calling code apply to the whole
  // sign-up.
  accounts->SetCountryCode(DatabaseModel::CountryCode::PE);
  OpenLogin();
  Tap(Path("Login", "Content/RegisterButton"));
  FillForm("Lucia Nova", "lucia.nova@example.com", "segredo1", "09876543210");
  ASSERT_EQ(harness->Screen(), "VerifyRegister");
  EXPECT_TRUE(Shows("9876543210"));
  Tap(Path("VerifyRegister", std::string(REG) + "NextButton"));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(harness->Screen(), "InsertCode");
  auto log = harness->sim()->Log();
  auto save = std::find_if(log.begin(), log.end(), [](auto& r) { return r.endpoint == "User/save"; });
  ASSERT_NE(save, log.end());
  // "09876543210" loses its zero, then "+51" goes in front of "9876543210". Ten digits would be
  // too few in Brazil.
  EXPECT_EQ(save->Field("phone"), "+519876543210");
  // The code screen shows the phone without the calling code.
  EXPECT_TRUE(Shows("9876543210"));
  EXPECT_FALSE(Shows("+51"));
}

TEST_F(AccountScreensTest, TheConfirmationShowsTheAddressOfTheLatestRequest) {
  OpenLogin();
  // Two rounds with different addresses: the second fails if the screen keeps the text of the
  // first. Two presses of the back key lead through ForgetPassword to Login again.
  for (const char* email : {ANA, "bruno.lima@example.com"}) {
    Tap(Path("Login", "Content/ForgetPasswordButton"));
    Type(Path("ForgetPassword", "Content/EmailInputField"), email);
    Tap(Path("ForgetPassword", "Content/EnterButton"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(harness->Screen(), "ConfirmEmail");
    EXPECT_TRUE(Shows(email)) << email;
    harness->PressBack();
    harness->Frame(2);
    harness->PressBack();
    harness->Frame(2);
    ASSERT_EQ(harness->Screen(), "Login");
  }
}

TEST_F(AccountScreensTest, TheCountdownGoesOnAfterTheCodeScreenIsLeftAndOpenedAgain) {
  SignUpToCode("nova@example.com");
  // The controller is read again after the screen has been left and reopened, so the test relies
  // on the view being kept rather than rebuilt.
  auto* code = harness->Find("Canvas/InsertCode")->GetComponent<InsertCodeView>()->controller();
  ASSERT_TRUE(harness->RunUntil([&] { return code->CurrentSecondsToResend == 55; }, 0.05));
  harness->PressBack();
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "VerifyRegister");
  // Three seconds pass away from the code screen; they must not count, so the countdown still
  // stands at 55 on return.
  harness->Advance(3, 0.05);
  // Back on the code screen without a new form: no new code, the countdown goes on from where it was.
  Tap(Path("VerifyRegister", std::string(REG) + "NextButton"));
  ASSERT_EQ(harness->Screen(), "InsertCode");
  EXPECT_EQ(Requests("User/sendValidateSMS"), 1);
  EXPECT_EQ(code->CurrentSecondsToResend, 55);
  // The press waits for the remaining seconds as usual, then the resend sets the countdown back to
  // 60.
  Tap(Path("InsertCode", std::string(REG) + "PhoneLabel/PhoneResend/ResendButton"));
  ASSERT_TRUE(harness->RunUntil([&] { return Requests("User/sendValidateSMS") == 2; }, 0.05));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(code->CurrentSecondsToResend, 60);
}

}  // namespace
}  // namespace varko
