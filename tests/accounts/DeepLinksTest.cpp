/*
 * Drives links through the running app against the in-process simulator and checks the screen,
 * requests or password change that follow. The simulator makes the link, the app's deep link
 * client opens it, and Pump advances the app until the expected result shows. Each test calls Boot
 * first. The vehicle test opens its first link before the "Main" scene starts, while the others go
 * through StartAtHome before opening one.
 */
#include <random>

#include "accounts/BranchManager.h"
#include "accounts/screens/RedefinePasswordView.h"
#include "platform/net/BlockingHttpClient.h"
#include "platform/ui/InputField.h"
#include "tests/accounts/PushFixture.h"
#include "tools/operator-sim/endpoints/AccountControls.h"
#include "vehicle/page/BuyerVehicleView.h"

namespace varko::push_test {
namespace {

constexpr const char* ANA = "ana.souza@example.com";
constexpr const char* BRUNO = "bruno.lima@example.com";

class DeepLinksTest : public PushFixture {
 protected:
  // Goes through the app's own link service. The effect comes later, so callers pump or advance
  // the harness before they check anything.
  void Open(const std::string& url) { harness->runtime().GetService<platform::deeplink::DeepLinkClient>()->Open(url); }
  std::string Link(const std::string& channel, const json& metadata) {
    return harness->sim()->MakeLink(channel, metadata);
  }
  // Requests a reset with a separate blocking client, so the app under test takes no part in it,
  // then reads the token straight from the simulator's state. The reply itself is ignored; an
  // empty string means no token was found.
  std::string ResetTokenOf(const std::string& email) {
    platform::net::BlockingHttpClient http(platform::net::HttpClientConfig{harness->sim()->CaPath().string()});
    platform::net::HttpRequest r;
    r.method = platform::net::HttpMethod::Post;
    r.url = harness->sim()->Url("api.localhost", "/app_api/User/forgetPassword");
    r.form = std::vector<platform::net::FormField>{{"email", email}};
    http.Send(r);
    return operator_sim::ResetToken(harness->sim()->State(), harness->sim()->Data(), email).value_or("");
  }
  BuyerVehicleView* Page() { return harness->navigator()->GetInterface<BuyerVehicleView>("BuyerVehicle"); }
  // The text must be in the field before the button is tapped. ASSERT_TRUE leaves only this method
  // when the tap fails; the calling test goes on and then fails at its next wait.
  void Submit(const std::string& password) {
    auto* field = harness->Find("Canvas/RedefinePassword/Content/PasswordInputField")->GetComponent<InputField>();
    field->SetText(password);
    ASSERT_TRUE(harness->Tap("Canvas/RedefinePassword/Content/EnterButton"));
  }
};

// The reset e-mail's link opens the new-password screen with its address; the token appears in no
// label and no log line, and it changes that address's password.
TEST_F(DeepLinksTest, TheResetLinkShowsTheNewPasswordScreenWithItsAddressAndTheTokenNowhere) {
  Boot();
  StartAtHome();
  const std::string token = ResetTokenOf(ANA);
  // An empty token would make the searches below meaningless, since an empty string is found in
  // any text.
  ASSERT_FALSE(token.empty());
  std::vector<std::string> logged;
  // The sink is in place before the link opens and stays until the password is accepted, so it
  // collects lines from both reading and submitting the token. Lines are copied because a
  // string_view doesn't own its text.
  auto old = Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  Open(Link("email", {{"email", ANA}, {"pass_token", token}}));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "RedefinePassword"; }));
  EXPECT_EQ(harness->navigator()->GetInterface<RedefinePasswordView>("RedefinePassword")->email(), ANA);
  for (const auto& t : Texts()) EXPECT_EQ(t.find(token), std::string::npos) << t;
  Submit("nova-senha-1");
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "RegisteredPassword"; }));
  Log::SetSink(old);
  for (const auto& l : logged) EXPECT_EQ(l.find(token), std::string::npos) << l;
}

TEST_F(DeepLinksTest, AResetLinkWhoseTokenBelongsToAnotherAddressChangesNoPassword) {
  Boot();
  StartAtHome();
  // Ana gets a pending reset of her own, so the refusal below can't be explained by her having
  // none.
  ResetTokenOf(ANA);
  const std::string brunos = ResetTokenOf(BRUNO);
  Open(Link("email", {{"email", ANA}, {"pass_token", brunos}}));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "RedefinePassword"; }));
  // The mismatched pair still opens the screen; the refusal is expected only after the password is
  // submitted.
  Submit("nova-senha-1");
  ASSERT_TRUE(Pump([&] { return Shows(Translate("reset-token-invalid")); }));
  EXPECT_EQ(harness->Screen(), "RedefinePassword");
  // The earlier password still has to work, which shows that the refused reset left the account as
  // it was.
  SignIn(ANA, "dev-senha-ana");
}

// A vehicle link that opened the application waits for the home screen, then shows that vehicle
// with "Home" to go back to; one that arrives while the app runs opens it at once.
TEST_F(DeepLinksTest, AVehicleLinkOpensThatVehiclesPageColdAndWarm) {
  Boot();
  const int vehicle = harness->sim()->Data().Vehicles().front().Id();
  // Opened before Start, so no home screen exists yet and the link has to be kept until there is
  // one.
  Open(Link("vehicle", {{"vehicle_id", std::to_string(vehicle)}}));
  ASSERT_TRUE(harness->Start("Main"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "BuyerVehicle"; }));
  EXPECT_TRUE(AppContext::Of(harness->runtime()).appWasInit);
  EXPECT_EQ(Page()->vehicleId, vehicle);
  EXPECT_EQ(Page()->previousInterface, "Home");
  ASSERT_TRUE(Pump([&] { return Requests("Vehicle/getVehicle") > 0; }));
  EXPECT_EQ(LastRequest("Vehicle/getVehicle")->Field("vehicle_id"), std::to_string(vehicle));
  // The page settles (its pictures arrive), then its back button returns to "Home".
  harness->Advance(2);
  ASSERT_TRUE(harness->Tap("Canvas/BuyerVehicle/TopBar/BackButton"));
  // The screen name alone is not enough: the navigator must also have finished loading, so that
  // the next link meets an idle home screen.
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !harness->navigator()->IsLoading(); }))
      << harness->Screen() << " " << harness->navigator()->IsLoading();

  // Taken from the other end of the list, so that an id left over from the first link is not
  // mistaken for the new one.
  const int other = harness->sim()->Data().Vehicles().back().Id();
  Open(Link("vehicle", {{"vehicle_id", std::to_string(other)}}));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "BuyerVehicle"; }));
  EXPECT_EQ(Page()->vehicleId, other);
  // Waits for the id in the latest request, because the first link already made the request count
  // greater than zero.
  ASSERT_TRUE(Pump([&] { return LastRequest("Vehicle/getVehicle")->Field("vehicle_id") == std::to_string(other); }));
}

TEST_F(DeepLinksTest, ALinkOfAnUnknownChannelWithoutMetadataOrWithABadVehicleIdChangesNothing) {
  Boot();
  StartAtHome();
  // Each entry breaks one thing: an unknown channel with a usable id, no metadata, an id with a
  // trailing letter, an empty id, an id above the 32-bit limit (99999999999 against 2147483647), a
  // contract with the wrong key, stored text that is not JSON, an unknown link name, a path with
  // "..", and a web address on another host.
  std::vector<std::string> links = {
      Link("coupon", {{"vehicle_id", "1002"}}),        Link("vehicle", nullptr),
      Link("vehicle", {{"vehicle_id", "10a"}}),       Link("vehicle", {{"vehicle_id", ""}}),
      Link("vehicle", {{"vehicle_id", "99999999999"}}), Link("buyer_sale_contract", {{"vehicle", "1"}}),
      "varko://link/" + harness->sim()->Links().Add("", nullptr, std::string("garbage{")),
      "varko://link/unknown1", "varko://link/../x", "https://evil.localhost/l/x"};
  for (const auto& link : links) Open(link);
  // Gives a wrongly accepted link time to navigate or send its request; without this wait the zero
  // counts below would prove little.
  harness->Advance(2);
  Settle();
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_EQ(Requests("Vehicle/getVehicle"), 0u);
  EXPECT_EQ(Requests("Vehicle/getSaleContractInfo"), 0u);
  // Catches a link that was not acted on but kept for later, which the screen and the request
  // counts would not show.
  EXPECT_FALSE(harness->app()->Manager<BranchManager>()->HasPendingAction());
}

// The buyer's sale contract opens for its buyer only; the buyer's acceptance reaches the server.
TEST_F(DeepLinksTest, ASaleContractLinkOpensForItsBuyerOnly) {
  Boot();
  StartAtHome();
  ProvideDocumentScreen();
  int vehicle = 0;
  // Skips vehicles registered by users 1 and 2. A missing owner reads as 0 and passes. The loop
  // doesn't stop at a match, so the last suitable vehicle is used, and 0 remains if there is none.
  for (const auto& v : harness->sim()->Data().Vehicles())
    if (v.details.value("app_user_id", 0) != 1 && v.details.value("app_user_id", 0) != 2) vehicle = v.Id();
  ASSERT_GT(vehicle, 0);
  SignIn(ANA, "dev-senha-ana");
  Open(Link("buyer_sale_contract", {{"vehicle_id", std::to_string(vehicle)}}));
  // Waiting for the refusal first means the empty list of reads is checked after the link was
  // handled, not before.
  ASSERT_TRUE(Pump([&] { return Toasted(Translate("invalid-user-notification")); }));
  EXPECT_TRUE(documents.reads.empty());
  Accounts()->Logout(1);
  Settle();
  SignIn(BRUNO, "dev-senha-bruno");
  // The same vehicle and link as for Ana, so only the signed-in account differs.
  Open(Link("buyer_sale_contract", {{"vehicle_id", std::to_string(vehicle)}}));
  ASSERT_TRUE(Pump([&] { return !documents.reads.empty(); }));
  // For a contract, the document request carries the vehicle id in pictureId.
  EXPECT_EQ(documents.reads[0].pictureId, vehicle);
  // Calls the acceptance callback by hand, in place of a user finishing the document screen.
  documents.reads[0].onAccept();
  ASSERT_TRUE(Pump([&] { return Requests("Vehicle/setSaleContractAccepted") == 1; }));
  EXPECT_EQ(LastRequest("Vehicle/setSaleContractAccepted")->Field("image_filename"), "selfie-test.jpg");
  ASSERT_TRUE(Pump([&] { return Shows(Translate("contract-successfully-accepted")); }));
}

}  // namespace
}  // namespace varko::push_test
