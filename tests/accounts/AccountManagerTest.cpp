/*
 * Runs the account manager inside a started app whose HTTP calls are answered by a simulated
 * operator, and checks sign-in, sign-up, country, password, SMS, settings and sign-out behaviour.
 * A test usually scripts a reply or writes a user file, makes one call, pumps frames until a
 * callback sets a local flag, then compares three things: the held user, the file on disk and the
 * simulator's request log. Scripted replies and the log are state shared within a test, so the
 * tests reset the simulator where they count requests afresh. Flags and texts used as wait
 * conditions must be cleared before they are reused, or the next wait ends at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "accounts/AccountManager.h"
#include "core/net/VehicleManager.h"
#include "core/text/LocalizationManager.h"
#include "accounts/NotificationManager.h"
#include "registration/VehicleRegisterManager.h"
#include "core/app/AppManager.h"
#include "core/app/Country.h"
#include "core/app/ContentManager.h"
#include "core/model/JsonMapping.h"
#include "core/storage/FileManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "platform/net/HttpClient.h"
#include "tests/support/AppHarness.h"

namespace varko {
namespace {

using DatabaseModel::CountryCode;
using DatabaseModel::User;
using operator_sim::ScriptedReply;
using test::AppHarness;

// The account that signed-in tests build on. They count on the simulator knowing it with id 1 and
// a confirmed phone, which is why its sign-in answers "Previous" and writes the user file.
constexpr const char* ANA = "ana.souza@example.com";
constexpr const char* ANA_PASSWORD = "dev-senha-ana";

class AccountManagerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use harness and
  // accounts without null checks.
  void SetUp() override {
    harness = AppHarness::StartFixture(true);
    ASSERT_NE(harness, nullptr);
    accounts = harness->app()->Manager<AccountManager>();
    ASSERT_NE(accounts, nullptr);
    // Empties the request log, so that exact counts such as one User/getDevice leave out whatever
    // the app's start sent.
    harness->sim()->Reset();
  }
  // GoogleTest also calls this after a failed SetUp, when harness may still be null.
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
  }
  // Drives frames and network until the predicate holds. Most callers drop the result and let the
  // expectations after it catch a missing reply.
  bool Pump(const std::function<bool()>& predicate) {
    return harness->RunUntilNetworked(predicate);
  }
  // Runs frames until no request is in flight.
  void Settle() {
    // A result callback can run while follow-up requests are still under way. Waiting for zero in
    // flight lets a test read their log entries and the files they leave.
    Pump([this] { return harness->http().InFlight() == 0; });
  }
  // Builds the path by hand from the key plus ".json", and must name the same file that
  // FileManager reaches from the key alone.
  std::filesystem::path UserFilePath() const {
    return harness->persistentRoot() / (AccountManager::USER_KEY + ".json");
  }
  // Reads through FileManager and not through the account manager, so what was stored is checked
  // independently of ReadUserFile. A file that fails to load gives nullopt.
  std::optional<User> FileUser() const {
    auto text = harness->app()->GetFileManager()->LoadTextFile(AccountManager::USER_KEY);
    if (!text.ok()) return std::nullopt;
    return DatabaseModel::FromJson<User>(text.text);
  }
  // The readable text, the same that FileUser parses as JSON; the bytes on disk are enciphered.
  std::string FileText() const {
    return harness->app()->GetFileManager()->LoadTextFile(AccountManager::USER_KEY).text;
  }
  // Filters the log by endpoint and keeps its order. The entries are copied, so the result stays
  // usable after the simulator is reset.
  std::vector<operator_sim::SimRequest> Requests(const std::string& endpoint) const {
    std::vector<operator_sim::SimRequest> out;
    for (auto& r : harness->sim()->Log()) {
      if (r.endpoint == endpoint) out.push_back(r);
    }
    return out;
  }
  // One sign-in's result: the callback that ran fills its own text and the other stays empty, so
  // comparing both texts also shows that the wrong callback did not run.
  struct Outcome {
    bool done = false;
    std::string success;
    std::string error;
  };
  // Makes the asynchronous CheckLogin look like a plain call. The callbacks write into the local o
  // by reference, so they have to run before this returns. The success text tells the accounts
  // apart: "Previous" for a confirmed one, "Register" for one whose phone is still unconfirmed.
  Outcome SignIn(const std::string& email, const std::string& password) {
    Outcome o;
    accounts->CheckLogin(
        email, password,
        [&](const std::string& s) {
          o.success = s;
          o.done = true;
        },
        [&](const std::string& e) {
          o.error = e;
          o.done = true;
        });
    Pump([&] { return o.done; });
    Settle();
    return o;
  }

  // Owns the app and everything in it; accounts is a borrowed pointer that is valid only while the
  // harness lives.
  std::unique_ptr<AppHarness> harness;
  AccountManager* accounts = nullptr;
};

// The key names the user file on disk, so a different value would leave files that are already
// stored unread.
TEST_F(AccountManagerTest, UserKeyIsBase64OfUser) { EXPECT_EQ(AccountManager::USER_KEY, "dXNlcg=="); }

TEST_F(AccountManagerTest, SignInReplies) {
  // Exactly one of success and error is filled in a row. A row without a script gets the
  // simulator's own answer.
  struct Case {
    const char* what;
    std::string email, password;
    std::optional<ScriptedReply> script;
    std::string success, error;
    bool fileAfter;
  };
  const std::vector<Case> cases = {
      {"confirmed account", ANA, ANA_PASSWORD, std::nullopt, "Previous", "", true},
      {"unknown e-mail", "nobody@example.com", "abcd", std::nullopt, "", "invalid-user-error", false},
      {"wrong password", ANA, "wrong-one", std::nullopt, "", "default-type-error", false},
      {"unreadable reply", ANA, ANA_PASSWORD, ScriptedReply::Garbage(), "",
       ContentManager::GetStandardServerErrorMessage(harness->runtime()), false},
      {"empty reply", ANA, ANA_PASSWORD, ScriptedReply::Empty(), "", ContentManager::GetStandardServerErrorMessage(harness->runtime()),
       false},
      {"other failure", ANA, ANA_PASSWORD,
       ScriptedReply::Record({{"success", false}, {"message", "blocked"}}), "", "server-error", false},
  };
  for (const auto& c : cases) {
    // The first row leaves a signed-in user and a file behind, while the second expects neither,
    // so a row must start signed out.
    accounts->ResetUser();
    if (c.script) harness->sim()->Script("User/get", {*c.script});
    const Outcome o = SignIn(c.email, c.password);
    EXPECT_EQ(o.success, c.success) << c.what;
    EXPECT_EQ(o.error, c.error) << c.what;
    EXPECT_EQ(std::filesystem::exists(UserFilePath()), c.fileAfter) << c.what;
    // A user is held exactly when the sign-in succeeded; a refused or unreadable reply must not
    // leave a half-signed-in state.
    EXPECT_EQ(accounts->HasUser(), !c.success.empty()) << c.what;
  }
}

TEST_F(AccountManagerTest, SignedInUserFileNeverHoldsThePassword) {
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  const auto stored = FileUser();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id, 1);
  EXPECT_EQ(stored->email, ANA);
  EXPECT_EQ(stored->password, "");
  // Searches the whole text and not just the password field, so the password may not turn up under
  // another name either.
  EXPECT_EQ(FileText().find(ANA_PASSWORD), std::string::npos);
  // The held record keeps the password for the requests that send it.
  EXPECT_EQ(accounts->currentUser->password, ANA_PASSWORD);
  // The file is enciphered, not plain JSON.
  std::ifstream in(UserFilePath());
  std::string raw((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(raw.find("email"), std::string::npos);
}

TEST_F(AccountManagerTest, SignUpAnswersRegisterUntilThePhoneIsConfirmed) {
  bool done = false;
  std::string error;
  accounts->Register(User("Nova Pessoa", "nova@example.com", "segredo", "11912345678"), [&] { done = true; },
                     [&](const std::string& e) {
                       error = e;
                       done = true;
                     });
  Pump([&] { return done; });
  Settle();
  ASSERT_EQ(error, "");
  ASSERT_TRUE(accounts->HasUser());
  EXPECT_GT(accounts->currentUser->id, 6);
  // Until the phone is confirmed the new user lives in memory only; a file here would sign an
  // unconfirmed account in at the next start.
  EXPECT_FALSE(std::filesystem::exists(UserFilePath()));
  // The device was registered with the new user's id after the sign-up.
  const auto saves = Requests("User/save");
  ASSERT_EQ(saves.size(), 1u);
  // The form is an ordered list of pairs, so back() also pins phone as the last field. rfind("+",
  // 0) == 0 means "starts with +": the number was given as 11912345678 and goes out with its
  // country prefix.
  EXPECT_EQ(saves[0].form.back().first, "phone");
  EXPECT_EQ(saves[0].form.back().second.rfind("+", 0), 0u);
  const auto devices = Requests("User/getDevice");
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].Field("user_id"), std::to_string(accounts->currentUser->id));

  accounts->ResetUser();
  // The account now exists on the server but is unconfirmed, so signing in answers "Register" and
  // again writes no file.
  EXPECT_EQ(SignIn("nova@example.com", "segredo").success, "Register");
  EXPECT_FALSE(std::filesystem::exists(UserFilePath()));

  bool taken = false;
  // done is still true from the sign-up and would end the next wait before CheckUser has answered.
  done = false;
  accounts->CheckUser("nova@example.com", [&](bool t) {
    taken = t;
    done = true;
  }, nullptr);
  Pump([&] { return done; });
  EXPECT_TRUE(taken);
}

// A sign-up whose reply times out reports the standard connection error, yet the device request
// goes out all the same.
TEST_F(AccountManagerTest, SignUpTimeOutStillRegistersTheDevice) {
  harness->sim()->Script("User/save", {ScriptedReply::Marker("timeOut")});
  std::string error;
  accounts->Register(User("Nova Pessoa", "nova@example.com", "segredo", "11912345678"), nullptr,
                     [&](const std::string& e) { error = e; });
  Pump([&] { return !error.empty(); });
  EXPECT_EQ(error, ContentManager::GetStandardConnectionErrorMessage(harness->runtime()));
  // Counted without Settle: the request is already in the log when the error text arrives.
  EXPECT_EQ(Requests("User/getDevice").size(), 1u);
}

TEST_F(AccountManagerTest, DeviceRegistrationSendsTwelveFieldsInOrder) {
  // The struct's order is not the form's order: "Model X" is the third value here but is sent
  // fifth, after the system version. Distinct values make a swapped pair show up.
  harness->device().info = DeviceInfo{"hash-1", "bench", "Model X", "Linux 6.1", "Test CPU", 2400, 8, 16000};
  harness->app()->Manager<NotificationManager>()->token = "push-token";
  bool ended = false;
  accounts->GetDevice([&] { ended = true; }, nullptr, nullptr);
  Pump([&] { return ended; });
  const auto devices = Requests("User/getDevice");
  ASSERT_EQ(devices.size(), 1u);
  // The comparison covers names, values and order together, so adding or moving a field in the
  // request means changing this list too. user_id is "-1" because nobody is signed in.
  const operator_sim::SimFields expected = {
      {"uuid", "hash-1"},
      {"device_name", "bench"},
      {"device_os_type", "1"},
      {"device_os_version", "Linux 6.1"},
      {"device_model", "Model X"},
      {"processor_type", "Test CPU"},
      {"processor_frequency", "2400"},
      {"processor_count", "8"},
      {"memory_size", "16000"},
      {"user_id", "-1"},
      {"app_version", harness->context().config.GetString("appVersion")},
      {"notification_token", "push-token"},
  };
  EXPECT_EQ(devices[0].form, expected);
  EXPECT_EQ(accounts->CurrentCountry(), CountryCode::BR);
}

TEST_F(AccountManagerTest, DeviceReplyCountryRules) {
  struct Case {
    const char* what;
    CountryCode before;
    nlohmann::ordered_json reply;
    CountryCode after;
    bool success;
  };
  // Rows that set a country start from the other one, so an ignored code would show. Names and
  // numbers are both accepted, 7 giving BR and 2 giving PE. An unknown name such as "XX" turns a
  // reply with success true into an error and leaves PE in place, while a refused reply still has
  // its country applied.
  const std::vector<Case> cases = {
      {"PE by name", CountryCode::BR, {{"success", true}, {"country_code", "PE"}}, CountryCode::PE, true},
      {"BR by name", CountryCode::PE, {{"success", true}, {"country_code", "BR"}}, CountryCode::BR, true},
      {"number 7 is BR", CountryCode::PE, {{"success", true}, {"country_code", 7}}, CountryCode::BR, true},
      {"number 2 is PE", CountryCode::BR, {{"success", true}, {"country_code", 2}}, CountryCode::PE, true},
      {"unknown name keeps it", CountryCode::PE, {{"success", true}, {"country_code", "XX"}}, CountryCode::PE, false},
      {"failure still sets it", CountryCode::BR,
       {{"success", false}, {"message", "user_dont_exist"}, {"country_code", "PE"}}, CountryCode::PE, false},
  };
  LocalizationManager* translations = harness->app()->GetLocalizationManager();
  for (const auto& c : cases) {
    accounts->SetCountryCode(c.before);
    harness->sim()->Script("User/getDevice", {ScriptedReply::Record(c.reply)});
    bool ended = false, succeeded = false;
    std::string error;
    // The first callback runs on success and on failure alike, which makes it the one to wait for;
    // the other two tell which it was.
    accounts->GetDevice([&] { ended = true; }, [&] { succeeded = true; }, [&](const std::string& e) { error = e; });
    Pump([&] { return ended; });
    EXPECT_EQ(accounts->CurrentCountry(), c.after) << c.what;
    // The app has one country: the translations (and so the vehicle calls' language) follow it.
    const bool peru = c.after == CountryCode::PE;
    EXPECT_EQ(translations->Country(), peru ? CountryCode::PE : CountryCode::BR) << c.what;
    EXPECT_EQ(succeeded, c.success) << c.what;
    // Success and an error text exclude each other: a row that succeeds must leave error empty,
    // and a row that fails must fill it.
    EXPECT_EQ(error.empty(), c.success) << c.what;
  }
  accounts->SetCountryCode(CountryCode::PE);
  EXPECT_EQ(accounts->GetPhoneCharsLength(), 10);
  // A country value that was not set follows the Brazilian phone rule: 11 characters, against 10
  // for Peru.
  accounts->SetCountryCode(CountryCode{});
  EXPECT_EQ(accounts->GetPhoneCharsLength(), 11);
}

// The country is held once, by the account manager: one switch is what every part reads at once,
// the translations' country texts and currency, the phone rule and the guidance clips' suffix.
TEST_F(AccountManagerTest, OneCountrySwitchIsSeenByEveryReader) {
  LocalizationManager* translations = harness->app()->GetLocalizationManager();
  auto* registration = harness->app()->Manager<VehicleRegisterManager>();
  ASSERT_TRUE(translations && registration);
  // The country texts read below, such as "ddd", come from this table, so it has to be loaded
  // before the loop.
  ASSERT_TRUE(translations->LoadBuiltInTable(LocalizationManager::BuiltInTablePath(harness->context().config)));
  // Going back to PE at the end shows that a reader follows repeated switches and does not hold on
  // to the first country it saw.
  for (const CountryCode country : {CountryCode::PE, CountryCode::BR, CountryCode::PE}) {
    const bool peru = country == CountryCode::PE;
    SCOPED_TRACE(peru ? "PE" : "BR");
    accounts->SetCountryCode(country);
    EXPECT_EQ(CurrentCountry(harness->runtime()), country);
    EXPECT_EQ(translations->Country(), country);
    EXPECT_EQ(translations->GetValueByCountry("ddd"), peru ? "51" : "55");
    // The full number is "+", the country's "ddd" text and the number: "999" becomes "+51999" in
    // Peru and "+55999" in Brazil.
    EXPECT_EQ(accounts->FullPhone("999"), peru ? "+51999" : "+55999");
    // The right side names the country outright while the left relies on the current one, so they
    // agree only if the switch reached the translations.
    EXPECT_EQ(translations->FixCountryCurrency("R$"), translations->GetValueByCountry("simple-currency-label", country));
    EXPECT_EQ(accounts->GetPhoneCharsLength(), peru ? 10 : 11);
    EXPECT_EQ(registration->GetCountrySuffix(), peru ? "_pe" : "");
  }
}

// The e-mail's language is sent with the request and follows the current country; an unset country
// falls back to "pt_br".
TEST_F(AccountManagerTest, PasswordLanguageFollowsTheCountry) {
  for (auto [country, language] : {std::pair{CountryCode::PE, "es_pe"}, std::pair{CountryCode::BR, "pt_br"},
                                   std::pair{CountryCode{}, "pt_br"}}) {
    // Clears the previous pass's request, so that exactly one is expected in each pass.
    harness->sim()->Reset();
    accounts->SetCountryCode(country);
    bool done = false;
    accounts->ForgetPassword(ANA, [&] { done = true; }, [&](const std::string&) { done = true; });
    Pump([&] { return done; });
    const auto sent = Requests("User/forgetPassword");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("language"), language);
    // Asking for a password e-mail does not sign anybody in.
    EXPECT_FALSE(accounts->HasUser());
    EXPECT_EQ(accounts->passwordRecoveryEmail, ANA);
  }
}

// The file only says who was signed in; the server's record then replaces it in memory and on
// disk. That is how "Old Name" disappears, and how a password left in the file is dropped from
// both places.
TEST_F(AccountManagerTest, StartUpRefreshStoresTheServersRecord) {
  User stale;
  stale.id = 1;
  stale.email = ANA;
  stale.name = "Old Name";
  stale.password = "left-behind";
  // A file written by an older version with a password in it.
  harness->app()->GetFileManager()->SaveTextFile(AccountManager::USER_KEY, DatabaseModel::ToJson(stale));
  bool loaded = false;
  accounts->LoadUserFile([&] { loaded = true; });
  Pump([&] { return loaded; });
  ASSERT_TRUE(accounts->HasUser());
  EXPECT_EQ(accounts->currentUser->name, "Ana Clara Souza");
  EXPECT_EQ(accounts->currentUser->password, "");
  const auto stored = FileUser();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "Ana Clara Souza");
  EXPECT_EQ(FileText().find("left-behind"), std::string::npos);
}

// No answer is not a refusal: when the refresh times out the user from the file stays signed in,
// unlike a stored user the server no longer knows.
TEST_F(AccountManagerTest, StartUpRefreshOfflineKeepsTheFileUser) {
  User stored;
  stored.id = 1;
  stored.email = ANA;
  stored.name = "Offline Name";
  harness->app()->GetFileManager()->SaveTextFile(AccountManager::USER_KEY, DatabaseModel::ToJson(stored));
  harness->sim()->Script("User/getLoggedUser", {ScriptedReply::Marker("timeOut")});
  bool loaded = false;
  accounts->LoadUserFile([&] { loaded = true; });
  Pump([&] { return loaded; });
  ASSERT_TRUE(accounts->HasUser());
  EXPECT_EQ(accounts->currentUser->name, "Offline Name");
}

// A 200 KB name from the server once wrote a user file past the reader's cap, and the next start
// signed the user out. Each text is cut to its limit when written (not between the bytes of a
// character), so the file written reads back and the user stays signed in.
TEST_F(AccountManagerTest, OversizedServerFieldsStillWriteAUserFileThatReadsBack) {
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  // Starts from a genuine signed-in record, so the scripted reply differs from a normal one only
  // in its two long texts.
  User big = *accounts->currentUser;
  big.name = std::string(200 * 1024, 'n');
  // Puts a two-byte character across the limit: MAX_USER_TEXT_BYTES - 1 letters, then bytes C3 A9.
  // A cut at exactly the limit would keep C3 alone, so the whole character has to go and the
  // stored text ends one byte short of the limit.
  big.endereco_unidade = std::string(AccountManager::MAX_USER_TEXT_BYTES - 1, 'a') + "\xC3\xA9" + std::string(300, 'b');
  harness->sim()->Script("User/get", {ScriptedReply::Record(nlohmann::ordered_json::parse(DatabaseModel::ToJson(big)))});
  accounts->ResetUser();
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  EXPECT_EQ(accounts->currentUser->name.size(), 200u * 1024);  // the held record keeps it whole
  const auto stored = accounts->ReadUserFile();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->email, ANA);
  // Plain one-byte letters can be cut exactly at the limit, so here the full MAX_USER_TEXT_BYTES
  // remain.
  EXPECT_EQ(stored->name, std::string(AccountManager::MAX_USER_TEXT_BYTES, 'n'));
  EXPECT_EQ(stored->endereco_unidade, std::string(AccountManager::MAX_USER_TEXT_BYTES - 1, 'a'));
  // Drops just the held record and leaves the file, so the user found afterwards can only have
  // come from reading it back.
  accounts->currentUser.reset();
  bool loaded = false;
  accounts->LoadUserFile([&] { loaded = true; });
  Pump([&] { return loaded; });
  EXPECT_TRUE(accounts->HasUser());
  EXPECT_TRUE(std::filesystem::exists(UserFilePath()));
}

TEST_F(AccountManagerTest, UnreadableUserFileGivesNoUser) {
  struct Case {
    const char* what;
    std::string content;
  };
  // The rows fail at different depths: the truncated one is the first 20 characters of the one
  // above and is still well-formed base64, while "{{{{" is not base64 at all.
  const std::vector<Case> cases = {
      {"foreign cipher", "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg="},
      {"truncated", "kM50HKo5FBQubAbXgBuc"},
      {"not base64", "{{{{"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // Writes to disk directly, because FileManager would encipher the content. The temporary
    // stream closes at the end of the statement, so the file is complete before it is read.
    std::ofstream(UserFilePath(), std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_FALSE(accounts->ReadUserFile()) << c.what;
    bool loaded = false;
    accounts->LoadUserFile([&] { loaded = true; });
    Pump([&] { return loaded; });
    // Loading must call back even when there is nothing to load, since whoever waits for it would
    // otherwise wait forever.
    EXPECT_TRUE(loaded) << c.what;
    EXPECT_FALSE(accounts->HasUser()) << c.what;
  }
}

// Here the server does answer, and does not know id 99. The manager then signs out: it drops the
// user, deletes the file and tells the server, still sending the id of the user it dropped.
TEST_F(AccountManagerTest, StoredUserThatNoLongerExistsSignsOut) {
  User gone;
  gone.id = 99;
  gone.email = "gone@example.com";
  harness->app()->GetFileManager()->SaveTextFile(AccountManager::USER_KEY, DatabaseModel::ToJson(gone));
  bool loaded = false;
  accounts->LoadUserFile([&] { loaded = true; });
  Pump([&] { return loaded; });
  // The sign-out request may still be under way when loading reports its end.
  Settle();
  EXPECT_FALSE(accounts->HasUser());
  EXPECT_FALSE(std::filesystem::exists(UserFilePath()));
  const auto logouts = Requests("User/logoutFromDevice");
  ASSERT_EQ(logouts.size(), 1u);
  EXPECT_EQ(logouts[0].Field("user_id"), "99");
}

TEST_F(AccountManagerTest, SignOutClearsLocalState) {
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  // Fills the state that signing out has to clear, so the expectations below cannot pass merely
  // because a value was at its default.
  accounts->creatingNewUser = true;
  accounts->newUserInfoChanged = true;
  accounts->currentUserARSettings = DatabaseModel::ARSettings{};
  const auto images = harness->persistentRoot() / "images" / "12";
  std::filesystem::create_directories(images);
  std::ofstream(images / "a.jpg") << "x";
  harness->sim()->Reset();

  // Nothing is pumped before the checks that follow, so the local clearing and the move to Home
  // must happen inside the call, without waiting for the server.
  accounts->Logout(-1);
  EXPECT_FALSE(accounts->HasUser());
  EXPECT_FALSE(accounts->currentUserARSettings);
  EXPECT_FALSE(accounts->creatingNewUser);
  EXPECT_FALSE(accounts->newUserInfoChanged);
  EXPECT_FALSE(std::filesystem::exists(UserFilePath()));
  EXPECT_FALSE(std::filesystem::exists(harness->persistentRoot() / "images"));
  EXPECT_EQ(harness->Screen(), "Home");
  Settle();
  const auto logouts = Requests("User/logoutFromDevice");
  ASSERT_EQ(logouts.size(), 1u);
  // The held user's id is sent, whatever id was passed.
  EXPECT_EQ(logouts[0].Field("user_id"), "1");

  harness->sim()->Reset();
  // With no user held, the passed id is what goes out, here -1.
  accounts->Logout(-1);
  Settle();
  ASSERT_EQ(Requests("User/logoutFromDevice").size(), 1u);
  EXPECT_EQ(Requests("User/logoutFromDevice")[0].Field("user_id"), "-1");
}

TEST_F(AccountManagerTest, SmsCodeConfirmsOnlyThePhoneItWasSentTo) {
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  bool sent = false;
  accounts->SendValidateSMS("11987654321", nullptr, [&] { sent = true; });
  Pump([&] { return sent; });
  EXPECT_TRUE(accounts->waitingToResend);
  EXPECT_LE(accounts->timeLeftUntilCodeResend, AccountManager::TIME_UNTIL_RESEND_CODE);
  // The countdown already runs while the reply is awaited, so the value is checked within a range
  // of 5 below the start and not for equality.
  EXPECT_GT(accounts->timeLeftUntilCodeResend, AccountManager::TIME_UNTIL_RESEND_CODE - 5);

  // The code went to another number, so the manager refuses by itself: the error is there without
  // pumping and no validateCode request is logged.
  accounts->currentUser->phone = "+5511900000000";
  std::string error;
  accounts->CheckCode("123456", nullptr, [&](const std::string& e) { error = e; });
  EXPECT_EQ(error, "message-wrong-value");
  EXPECT_TRUE(Requests("User/validateCode").empty());

  // Matches the SMS number again: 11987654321 with +55 in front. From here the code really goes to
  // the server.
  accounts->currentUser->phone = "+5511987654321";
  // Both refusals give the same text. Without clearing it, the wait below would end at once and
  // the check would pass on the earlier error.
  error.clear();
  accounts->CheckCode("000000", nullptr, [&](const std::string& e) { error = e; });
  Pump([&] { return !error.empty(); });
  EXPECT_EQ(error, "message-wrong-value");

  // The code the simulator sent (random digits).
  const std::string code = harness->sim()->State().WithSection("accounts", [](nlohmann::ordered_json& state) {
    return state["codes"][ANA]["code"].get<std::string>();
  });
  bool confirmed = false;
  accounts->CheckCode(code, [&] { confirmed = true; }, nullptr);
  ASSERT_TRUE(Pump([&] { return confirmed; }));
  EXPECT_FALSE(accounts->waitingToResend);
}

TEST_F(AccountManagerTest, ResendTimerRunsOutWithTheClock) {
  // Sets the timer by hand, so no SMS is needed: 1.0 less 0.5 leaves 0.5 and still waits, and a
  // further 0.6 takes it past zero.
  accounts->waitingToResend = true;
  accounts->timeLeftUntilCodeResend = 1.0f;
  harness->Advance(0.5);
  EXPECT_TRUE(accounts->waitingToResend);
  harness->Advance(0.6);
  EXPECT_FALSE(accounts->waitingToResend);
}

TEST_F(AccountManagerTest, ModeTypeAndArSettings) {
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  // Optionals keep "no answer yet" apart from "answered false", so the wait works for either
  // result.
  std::optional<bool> mode, type;
  accounts->currentUser->current_mode = DatabaseModel::UserMode::Studio;
  accounts->ChangeMode([&](bool ok) { mode = ok; });
  accounts->ChangeType([&](bool ok) { type = ok; });
  Pump([&] { return mode && type; });
  EXPECT_TRUE(*mode);
  EXPECT_TRUE(*type);
  // The mode travels as its number, and Studio is sent as "2".
  EXPECT_EQ(Requests("User/changeMode")[0].Field("current_mode"), "2");

  harness->sim()->Script("User/changeMode", {ScriptedReply::Marker("timeOut")});
  // mode still holds true from the first call and would end the wait before the time-out is
  // reported.
  mode.reset();
  accounts->ChangeMode([&](bool ok) { mode = ok; });
  Pump([&] { return mode.has_value(); });
  EXPECT_FALSE(*mode);

  bool got = false, failed = false;
  accounts->GetUserARSettings([&] { got = true; }, [&] { failed = true; });
  Pump([&] { return got || failed; });
  ASSERT_TRUE(got);
  // The settings must be in place by the time the success callback runs.
  EXPECT_EQ(accounts->currentUserARSettings->time_to_take_a_photo, 1500);

  harness->sim()->Script("User/getARSettings", {ScriptedReply::Marker("false")});
  got = failed = false;
  accounts->GetUserARSettings([&] { got = true; }, [&] { failed = true; });
  Pump([&] { return got || failed; });
  EXPECT_TRUE(failed);
}

TEST_F(AccountManagerTest, LicenceAndSelfieNames) {
  User u;
  u.id = 42;
  accounts->currentUser = u;
  EXPECT_EQ(accounts->GetUserCnhFilename(false), "CNH-42.jpg");
  EXPECT_EQ(accounts->GetUserSelfieFilename(false), "selfie-42.jpg");
  const std::string stamped = accounts->GetUserCnhFilename(true);
  // The stamped name is "CNH-42-" (7 characters), 14 digits and ".jpg" (4), 25 in all. Only length
  // and digits are checked, because the stamp changes from run to run.
  ASSERT_EQ(stamped.size(), std::string("CNH-42-").size() + 14 + 4);
  EXPECT_EQ(stamped.substr(0, 7), "CNH-42-");
  EXPECT_EQ(stamped.substr(stamped.size() - 4), ".jpg");
  EXPECT_EQ(stamped.substr(7, 14).find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(AccountManagerTest, ValidateRegisterStopsAtTheFirstFailure) {
  std::string error;
  // Name, e-mail, password and phone are all unfit here, yet only the missing last name is
  // reported. The answer comes before the call returns, so nothing is pumped.
  accounts->ValidateRegister(User("Ana", "bad", "ab", ""), false, nullptr, [&](const std::string& e) { error = e; });
  EXPECT_EQ(error, "need-lastname");
  accounts->ValidateRegister(User("Ana Souza", ANA, "abcd", "11987654321"), false, nullptr,
                             [&](const std::string& e) { error = e; });
  // Waits for this very text, because error still holds "need-lastname" and a wait for any text
  // would end at once.
  Pump([&] { return error == "email-already-exists"; });
  EXPECT_EQ(error, "email-already-exists");
}

}  // namespace
}  // namespace varko

namespace varko {
namespace {

TEST_F(AccountManagerTest, ServerRefusals) {
  // call receives the error callback and passes it on in whatever position its method takes it;
  // success callbacks are null, as these rows must fail.
  struct Case {
    const char* what;
    bool signedIn;
    std::function<void(AccountManager&, AccountManager::TextCallback)> call;
    std::string error;
  };
  // Most refusals come back as a key, but the taken e-mail comes back as a finished Portuguese
  // sentence, so error texts cannot all be treated as keys.
  const std::vector<Case> cases = {
      {"new e-mail taken", true,
       [](AccountManager& a, auto onError) {
         a.EditNewUserInfo(User("Ana Souza", "bruno.lima@example.com", "abcd", "11987654321"), nullptr, onError);
       },
       "Já existe um usuário com o novo email que você cadastrou."},
      {"unknown e-mail id", false,
       [](AccountManager& a, auto onError) { a.GetUserId("nobody@example.com", nullptr, onError); },
       "user_dont_exist"},
      {"SMS without a user", false,
       [](AccountManager& a, auto onError) { a.SendValidateSMS("11987654321", onError, nullptr); },
       "invalid-user-error"},
      {"SMS without a phone", true, [](AccountManager& a, auto onError) { a.SendValidateSMS("", onError, nullptr); },
       "generate-code-error"},
      {"password e-mail for nobody", false,
       [](AccountManager& a, auto onError) { a.ForgetPassword("nobody@example.com", nullptr, onError); },
       "user-not-registered"},
  };
  for (const auto& c : cases) {
    // Signs out what an earlier row left, as the rows marked false rely on nobody being held.
    accounts->ResetUser();
    if (c.signedIn) {
      ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous") << c.what;
    }
    std::string error;
    c.call(*accounts, [&](const std::string& e) { error = e; });
    Pump([&] { return !error.empty(); });
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST_F(AccountManagerTest, ServerRecordsNeverCarryAPassword) {
  std::optional<User> found;
  accounts->GetUserId("bruno.lima@example.com", [&](const User& u) { found = u; }, nullptr);
  Pump([&] { return found.has_value(); });
  EXPECT_EQ(found->id, 2);
  EXPECT_EQ(found->password, "");
  ASSERT_EQ(SignIn(ANA, ANA_PASSWORD).success, "Previous");
  bool refreshed = false;
  // Passes in the held record, which does carry the password, so this shows that storing a user
  // strips it and does not depend on the caller.
  accounts->SetUser(*accounts->currentUser, false, [&] { refreshed = true; });
  Pump([&] { return refreshed; });
  // The log was not reset after signing in, so a count of one also shows that sign-in itself sends
  // no getLoggedUser.
  EXPECT_EQ(Requests("User/getLoggedUser").size(), 1u);
  EXPECT_EQ(FileText().find(ANA_PASSWORD), std::string::npos);
}

}  // namespace
}  // namespace varko
