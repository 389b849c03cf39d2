/*
 * Checks sign-up, sign-in, phone confirmation and password reset by posting forms to a simulated
 * server and comparing the message it answers. What a real user would get by SMS or e-mail, the
 * code or the reset token, is fetched through the control API and then posted back like user
 * input. Each test gets its own fixture with a new server and client, so accounts made in one do
 * not reach another.
 */
#include "tests/tools/operator-sim/SimClient.h"

#include <gtest/gtest.h>

namespace operator_sim {
namespace {

using nlohmann::ordered_json;
using platform::net::HttpMethod;

// The accounts of the simulated server, driven through its real HTTPS endpoints and control API.
class SimAccountsTest : public testing::Test {
 protected:
  // Parses with exceptions turned off: a body that is not JSON gives a discarded value instead of
  // ending the test by a throw. A transport error is recorded, and the test goes on.
  ordered_json Post(const std::string& endpoint, std::vector<platform::net::FormField> form) {
    auto response = client.PostForm(endpoint, std::move(form));
    EXPECT_TRUE(response.ok) << response.error;
    return ordered_json::parse(response.body, nullptr, false);
  }
  // Folds a reply into one word to compare: "ok" on success, else its message, or "?" when it has
  // none. The reply must be a JSON object, as value() throws on other kinds.
  std::string Message(const ordered_json& reply) { return reply.value("success", false) ? "ok" : reply.value("message", "?"); }
  // Gives null for a failed request or a status other than 200, which lets a test assert that
  // there is nothing to fetch.
  ordered_json Control(HttpMethod method, const std::string& action) {
    auto response = client.Control(method, action);
    if (!response.ok || response.status != 200) return nullptr;
    return ordered_json::parse(response.body, nullptr, false);
  }
  ordered_json SignUp(const std::string& email, const std::string& password, const std::string& phone) {
    return Post("User/save", {{"name", "Nova Conta"}, {"email", email}, {"password", password}, {"phone", phone}});
  }
  // Declared before the client, which is built from it and, by reverse order of destruction, goes
  // away first.
  test_support::SimTestServer server;
  test_support::SimClient client{server};
};

TEST_F(SimAccountsTest, SignUpThenSignInAndATakenAddressIsRefusedWhateverItsCase) {
  ordered_json created = SignUp("nova@example.com", "segredo1", "+5511987654321");
  ASSERT_TRUE(created.contains("id"));
  EXPECT_EQ(created["password"], "");
  EXPECT_EQ(created["is_authenticated"], false);
  EXPECT_EQ(Message(Post("User/check", {{"email", "NOVA@example.com"}})), "user_exist");
  // The other password and phone show that the address alone decides the refusal.
  EXPECT_EQ(Message(SignUp("Nova@Example.com", "outra", "+5511900000000")), "user_exist");

  ordered_json signedIn = Post("User/get", {{"email", "nova@example.com"}, {"password", "segredo1"}});
  EXPECT_EQ(signedIn["id"], created["id"]);
  EXPECT_EQ(signedIn["password"], "");
  EXPECT_EQ(Message(Post("User/get", {{"email", "nova@example.com"}, {"password", "segredo2"}})), "password_invalid");
  EXPECT_EQ(Message(Post("User/get", {{"email", "nobody@example.com"}, {"password", "x"}})), "user_dont_exist");
}

TEST_F(SimAccountsTest, PasswordsAreKeptHashedAndNeverInTheRequestLog) {
  SignUp("nova@example.com", "segredo1", "+5511987654321");
  Post("User/get", {{"email", "ana.souza@example.com"}, {"password", "dev-senha-ana"}});
  // Dumps the whole section to text, so a password would be found under whatever key it was
  // stored.
  const std::string stored = server.Sim().State().WithSection("accounts", [](ordered_json& s) { return s.dump(); });
  EXPECT_EQ(stored.find("segredo1"), std::string::npos);
  EXPECT_EQ(stored.find("dev-senha-ana"), std::string::npos);
  ordered_json log = Control(HttpMethod::Get, "log");
  ASSERT_TRUE(log.is_array());
  EXPECT_EQ(log.dump().find("segredo1"), std::string::npos);
  EXPECT_EQ(log.dump().find("dev-senha-ana"), std::string::npos);
  // Proves that the log did record masked fields; without it the two searches above would also
  // pass on a log with no forms in it.
  EXPECT_NE(log.dump().find(RequestLog::HIDDEN), std::string::npos);
}

TEST_F(SimAccountsTest, ACodeConfirmsOnceAndOnlyThePhoneItWasSentTo) {
  ordered_json created = SignUp("nova@example.com", "segredo1", "+5511987654321");
  // No code has been sent yet, so the control call does not answer 200 and Control() turns that
  // into null.
  EXPECT_TRUE(Control(HttpMethod::Get, "sms-code?email=nova@example.com").is_null());
  // The phone is left out here, and the account's own phone is not used in its place.
  EXPECT_EQ(Message(Post("User/sendValidateSMS", {{"email", "nova@example.com"}})), "data_not_save");
  ASSERT_EQ(Message(Post("User/sendValidateSMS", {{"email", "nova@example.com"}, {"phone", "+5511987654321"}})), "ok");
  ordered_json sent = Control(HttpMethod::Get, "sms-code?email=NOVA@example.com");
  ASSERT_TRUE(sent.is_object());
  const std::string code = sent["code"];
  EXPECT_EQ(code.size(), 4u);
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(sent["phone"], "+5511987654321");
  // Always differs from the real code: a code of "0000" is tried as "1111", and any other code as
  // "0000".
  const std::string wrong = code == "0000" ? "1111" : "0000";
  EXPECT_EQ(Message(Post("User/validateCode", {{"email", "nova@example.com"}, {"code", wrong}})), "code_not_is_same");

  // A phone changed after the code went out needs a new code.
  const std::string id = std::to_string(created["id"].get<int>());
  ASSERT_EQ(Message(Post("User/editNewUserInfo", {{"user_id", id}, {"name", "Nova Conta"}, {"email", "nova@example.com"},
                                                  {"password", "segredo1"}, {"phone", "+5511911112222"}})),
            "ok");
  // The code is the right one for this account; only the phone has changed since it was sent.
  EXPECT_EQ(Message(Post("User/validateCode", {{"email", "nova@example.com"}, {"code", code}})), "code_not_is_same");

  ASSERT_EQ(Message(Post("User/sendValidateSMS", {{"email", "nova@example.com"}, {"phone", "+5511911112222"}})), "ok");
  const std::string fresh = Control(HttpMethod::Get, "sms-code?email=nova@example.com")["code"];
  EXPECT_EQ(Message(Post("User/validateCode", {{"email", "nova@example.com"}, {"code", fresh}})), "ok");
  // The same code that was accepted one line earlier is refused now, since confirming uses it up.
  EXPECT_EQ(Message(Post("User/validateCode", {{"email", "nova@example.com"}, {"code", fresh}})), "code_not_is_same");
  EXPECT_EQ(Post("User/get", {{"email", "nova@example.com"}, {"password", "segredo1"}})["is_authenticated"], true);
  EXPECT_EQ(Message(Post("User/sendValidateSMS", {{"email", "nobody@example.com"}, {"phone", "+5511987654321"}})),
            "user_dont_exist");
}

TEST_F(SimAccountsTest, AResetTokenWorksOnceBeforeItExpires) {
  const std::string ana = "ana.souza@example.com";
  EXPECT_EQ(Message(Post("User/forgetPassword", {{"email", "nobody@example.com"}, {"language", "pt_br"}})),
            "user_dont_exist");
  ASSERT_EQ(Message(Post("User/forgetPassword", {{"email", ana}, {"language", "pt_br"}})), "ok");
  const std::string token = Control(HttpMethod::Get, "reset-token?email=" + ana)["token"];
  ASSERT_FALSE(token.empty());
  // Returns the message, so the attempts below differ only in the password and token they pass.
  auto reset = [&](const std::string& password, const std::string& t) {
    return Message(Post("User/resetPassword", {{"email", ana}, {"password", password}, {"pass_token", t}}));
  };
  // A wrong or empty token does not use up the real one: after these two refusals the issued token
  // still works, once.
  EXPECT_EQ(reset("nova-senha", token + "x"), "pass_token_invalid");
  EXPECT_EQ(reset("nova-senha", ""), "pass_token_invalid");
  EXPECT_EQ(reset("nova-senha", token), "ok");
  EXPECT_EQ(reset("outra-senha", token), "pass_token_invalid");
  // The reset replaces the password, so the old one must stop working as well as the new one
  // start.
  EXPECT_EQ(Message(Post("User/get", {{"email", ana}, {"password", "dev-senha-ana"}})), "password_invalid");
  EXPECT_TRUE(Post("User/get", {{"email", ana}, {"password", "nova-senha"}}).contains("id"));

  ASSERT_EQ(Message(Post("User/forgetPassword", {{"email", ana}, {"language", "pt_br"}})), "ok");
  const std::string second = Control(HttpMethod::Get, "reset-token?email=" + ana)["token"];
  // Ages the token through the control API instead of waiting. This token was never used, so the
  // refusal below can only come from its expiry.
  ASSERT_TRUE(Control(HttpMethod::Post, "reset-token/expire?email=" + ana).is_object());
  EXPECT_EQ(reset("terceira", second), "pass_token_invalid");
}

}  // namespace
}  // namespace operator_sim
