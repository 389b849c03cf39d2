/*
 * Boots the app against a simulated server, hands it pushes as JSON and checks what follows from
 * the screen, the toasts and the requests the server received. Most tests go through Boot,
 * StartAtHome and SignIn before the first Push, because what a push may open depends on who is
 * signed in. Chats and notifications that a push refers to are created on the server beforehand,
 * over an HTTP client separate from the app's. Tests of refusals first wait for a visible sign
 * that the push was handled and only then assert that nothing was opened, since a zero count taken
 * too early would prove nothing.
 */
#include <random>

#include "accounts/DirectChatManager.h"
#include "platform/net/BlockingHttpClient.h"
#include "tests/accounts/PushFixture.h"

namespace varko::push_test {
namespace {

constexpr const char* ANA = "ana.souza@example.com";
constexpr const char* ANA_PASSWORD = "dev-senha-ana";
// Must be the server's id for the account of ANA: pushes carrying it as userId are accepted after
// that sign-in, while "2" and "0" are refused.
constexpr int ANA_ID = 1;

class NotificationsTest : public PushFixture {
 protected:
  // A form POST to the simulator from outside the app (another user's device, the operator).
  json SimPost(const std::string& path, std::vector<platform::net::FormField> form, const std::string& body = "") {
    platform::net::BlockingHttpClient http(platform::net::HttpClientConfig{harness->sim()->CaPath().string()});
    platform::net::HttpRequest r;
    r.method = platform::net::HttpMethod::Post;
    r.url = harness->sim()->Url("api.localhost", path);
    // Only calls with fields set a form. StoredNotification passes none and sends its JSON as the
    // body.
    if (!form.empty()) r.form = form;
    r.body = body;
    r.contentType = "application/json";
    auto reply = http.Send(r);
    // With exceptions off, a reply that is not JSON becomes a discarded value instead of throwing,
    // which ChatOf catches with is_object().
    return json::parse(reply.body, nullptr, false);
  }
  // The chat of that user about a vehicle of unit 1 that they do not own.
  int ChatOf(int userId) {
    for (const auto& v : harness->sim()->Data().Vehicles()) {
      // A missing field counts as 0, so a vehicle without a unit is skipped and one without an
      // owner is kept. For user 2, a vehicle of unit 1 with app_user_id 2 is passed over.
      if (!v.Listed() || v.details.value("unidade_id", 0) != 1 || v.details.value("app_user_id", 0) == userId) continue;
      json chat = SimPost("/app_api/DirectChat/getChat", {{"user_id", std::to_string(userId)},
                                                          {"vehicle_id", std::to_string(v.Id())},
                                                          {"country", "BR"}});
      // A reply without a positive id is not an error here; the next vehicle is tried.
      if (chat.is_object() && chat.value("id", 0) > 0) return chat["id"];
    }
    // ADD_FAILURE marks the test failed but lets it run on, as a fatal assertion cannot be used in
    // a function that returns a value.
    ADD_FAILURE() << "no chat";
    return 0;
  }
  // Every value is a string, chat_id included. The test of bad data relies on this when it puts
  // the number 1 there and expects the push to be dropped.
  static json ChatPush(int chatId) {
    return {{"type", "new_message"}, {"chat_id", std::to_string(chatId)}, {"message_id", "1"}, {"msg_type", "2"},
            {"was_read", "0"},        {"message", "Olá"},                  {"send_date", "2026-01-01 10:00:00"},
            {"read_date", ""}};
  }
  // The returned id goes into the push as notificationId; 0 means that the server stored nothing.
  int StoredNotification(int action) {
    json stored = SimPost("/__sim/notifications", {}, json{{"user_id", ANA_ID}, {"action", action}, {"vehicle_id", 1002}}.dump());
    return stored.value("id", 0);
  }
};

// A message tapped while the splash still runs waits for the home screen, then opens the chat; going
// back from it lands on the chat list.
TEST_F(NotificationsTest, AChatPushTappedBeforeStartUpWaitsForTheHomeScreenAndThenOpensTheChat) {
  // The random suffix keeps runs on the same machine apart. Both boots share this directory, so
  // the second finds Ana still signed in without another SignIn.
  std::random_device rd;
  const auto root = std::filesystem::temp_directory_path() / ("varko-push-cold-" + std::to_string(rd()));
  Boot(root);
  StartAtHome();
  SignIn(ANA, ANA_PASSWORD);
  // Ends the first run completely, so that the next Boot is a cold start from what was saved on
  // disk.
  harness.reset();

  Boot(root);
  std::vector<std::string> logged;
  auto old = Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  std::vector<std::string> screens;
  harness->context().screenSwitched.Add([&](const std::string& name) { screens.push_back(name); });
  ASSERT_TRUE(harness->Start("Main"));
  const int chatId = ChatOf(ANA_ID);
  Push(ChatPush(chatId), true);
  // Waiting for this line ensures that the app already has the tap when the checks below find it
  // still on the splash with no chat requested.
  ASSERT_TRUE(Wait([&] {
    for (const auto& l : logged)
      if (l.find("push message tapped") != std::string::npos) return true;
    return false;
  }));
  EXPECT_EQ(harness->Screen(), "Splash");
  EXPECT_FALSE(AppContext::Of(harness->runtime()).appWasInit) << testing::PrintToString(screens);
  EXPECT_EQ(Requests("DirectChat/getChatWithId"), 0u);
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "DirectChatMessage"; }));
  EXPECT_EQ(Requests("DirectChat/getChatWithId"), 1u);
  EXPECT_TRUE(Shows("Olá") || Requests("DirectChat/getChatMessages") > 0);
  // The opaque overlay of the home screen's first opening does not stay.
  EXPECT_TRUE(Pump([&] { return !harness->navigator()->IsLoading(); }));
  // The push's data never reaches the log.
  for (const auto& l : logged) EXPECT_EQ(l.find("Olá"), std::string::npos) << l;
  // The sink writes to a local vector by reference, so the old one is put back before that vector
  // goes away.
  Log::SetSink(old);
  harness->PressBack();
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "DirectChat"; }));
  harness.reset();
  std::filesystem::remove_all(root);
}

TEST_F(NotificationsTest, AChatOfAnotherUserFromAPushIsNotOpened) {
  Boot();
  StartAtHome();
  SignIn(ANA, ANA_PASSWORD);
  // The chat really exists on the server, so the refusal is due to its owner and not to an unknown
  // id.
  const int brunosChat = ChatOf(2);
  Push(ChatPush(brunosChat), true);
  ASSERT_TRUE(Pump([&] { return Toasted(Translate("invalid-chat")); }));
  Settle();
  EXPECT_EQ(harness->Screen(), "Home");
  // A refused chat must also take down the loading overlay, or the home screen would stay covered.
  EXPECT_FALSE(harness->navigator()->IsLoading());
}

// Pushes that cannot be dispatched change nothing and ask the server nothing.
TEST_F(NotificationsTest, APushWithAnUnknownTypeOrBadDataChangesNothing) {
  Boot();
  StartAtHome();
  SignIn(ANA, ANA_PASSWORD);
  json wrongTyped = ChatPush(1);
  wrongTyped["chat_id"] = 1;
  json noChat = ChatPush(1);
  noChat.erase("chat_id");
  json notNumber = ChatPush(1);
  // A parser that stops at the first non-digit would read "1a" as chat 1, so the whole string has
  // to be a number.
  notNumber["chat_id"] = "1a";
  // Besides the three chat pushes: an unknown type, no type, a sale contract without userId, a
  // withdrawal term whose vehicleId is no number, and a new contract without its address,
  // requestId and notificationId.
  for (const json& data : {json{{"type", "promotion"}, {"vehicleId", "1002"}}, json{{"vehicleId", "1002"}}, wrongTyped,
                           noChat, notNumber, json{{"type", "sale_contract"}, {"vehicleId", "1002"}, {"notificationId", "1"}},
                           json{{"type", "withdrawal_term"}, {"vehicleId", "x"}, {"userId", "1"}, {"notificationId", "1"}},
                           json{{"type", "new_contract"}, {"registerId", "1"}, {"userId", "1"}}}) {
    Push(data, true);
  }
  // A last good one shows that every earlier one was taken and dropped.
  Push(json{{"type", "sale_contract"}, {"vehicleId", "1002"}, {"userId", "2"}, {"notificationId", "1"}}, true);
  // This push is well formed but addressed to user 2, so it ends in a toast without requesting the
  // contract and leaves the counts below at zero.
  ASSERT_TRUE(Pump([&] { return Toasted(Translate("invalid-user-notification")); }));
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_EQ(Requests("DirectChat/getChatWithId"), 0u);
  EXPECT_EQ(Requests("Vehicle/GetSaleContractForNotification"), 0u);
  EXPECT_EQ(Requests("Vehicle/GetWithdrawalTermForNotification"), 0u);
  EXPECT_EQ(Requests("Notification/CheckIfContractIsValid"), 0u);
}

// Only the exact addressee opens a document: another user's and "whoever is signed in" (0) are refused.
TEST_F(NotificationsTest, ADocumentPushForAnotherUserOrForUserZeroIsRefused) {
  Boot();
  StartAtHome();
  SignIn(ANA, ANA_PASSWORD);
  ProvideDocumentScreen();
  for (const char* type : {"sale_contract", "withdrawal_term"}) {
    for (const char* user : {"2", "0"}) {
      // Without clearing, the toast of the previous round would satisfy the wait at once and three
      // of the four combinations would go unchecked.
      UiSystem::Of(harness->runtime()).toasts().ClearHistory();
      Push(json{{"type", type}, {"vehicleId", "1002"}, {"userId", user}, {"notificationId", "4"}}, true);
      ASSERT_TRUE(Pump([&] { return Toasted(Translate("invalid-user-notification")); })) << type << " " << user;
    }
  }
  Settle();
  EXPECT_TRUE(documents.reads.empty());
  EXPECT_EQ(Requests("Vehicle/GetSaleContractForNotification"), 0u);
  EXPECT_EQ(Requests("Vehicle/GetWithdrawalTermForNotification"), 0u);
}

// Follows a contract from the tap to the server: the push yields a read request, its onAccept
// sends the acceptance with the picture's file name, and the notification is then marked viewed.
TEST_F(NotificationsTest, AContractPushOpensTheDocumentAndItsAcceptanceWithTheSelfieReachesTheServer) {
  Boot();
  StartAtHome();
  SignIn(ANA, ANA_PASSWORD);
  ProvideDocumentScreen();
  const int registerId = harness->sim()->State().SaveRegistration({{"app_user_id", ANA_ID}});
  const int notificationId = StoredNotification(2);
  ASSERT_GT(notificationId, 0);
  const std::string url = "https://contract.localhost/contract/" + std::to_string(registerId) + ".pdf";
  Push(json{{"type", "new_contract"}, {"contractUrl", url}, {"registerId", std::to_string(registerId)},
            {"userId", std::to_string(ANA_ID)}, {"requestId", "77"}, {"notificationId", std::to_string(notificationId)}},
       true);
  ASSERT_TRUE(Pump([&] { return !documents.reads.empty(); }));
  const auto& read = documents.reads.front();
  EXPECT_EQ(read.url, url);
  EXPECT_TRUE(read.needPicture);
  // The push's requestId, the string "77", arrives as the number that identifies the picture.
  EXPECT_EQ(read.pictureId, 77);
  EXPECT_FALSE(read.acceptAtOnce);
  read.onAccept();
  // The acceptance is looked up right after this wait, so it has to reach the server no later than
  // setViewed.
  ASSERT_TRUE(Pump([&] { return Requests("Notification/setViewed") == 1; }));
  auto accepted = LastRequest("VehicleRegister/setContractAccepted");
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->Field("register_id"), std::to_string(registerId));
  EXPECT_EQ(accepted->Field("image_filename"), "selfie-test.jpg");
  ASSERT_TRUE(Pump([&] { return Shows(Translate("contract-successfully-accepted")); }));
  EXPECT_EQ(harness->Screen(), "Home");
}

// The address that comes with a contract push is opened only over https on an operator host.
TEST_F(NotificationsTest, AContractAddressOnAForeignHostOrOverHttpIsNotOpened) {
  Boot();
  StartAtHome();
  SignIn(ANA, ANA_PASSWORD);
  ProvideDocumentScreen();
  const int registerId = harness->sim()->State().SaveRegistration({{"app_user_id", ANA_ID}});
  // Each address fails differently: a foreign host, plain http, the right host as a mere prefix of
  // another, a user name before the right host, and a scheme that is not web at all.
  for (const char* url : {"https://evil.example.com/contract.pdf", "http://contract.localhost/contract.pdf",
                          "https://contract.localhost.evil.com/c.pdf", "https://user@contract.localhost/c.pdf",
                          "file:///etc/passwd"}) {
    const int notificationId = StoredNotification(2);
    // Counted anew each round, so that the growth awaited below belongs to this push.
    const size_t checks = Requests("Notification/CheckIfContractIsValid");
    Push(json{{"type", "new_contract"}, {"contractUrl", url}, {"registerId", std::to_string(registerId)},
              {"userId", std::to_string(ANA_ID)}, {"requestId", "1"}, {"notificationId", std::to_string(notificationId)}},
         true);
    ASSERT_TRUE(Pump([&] { return Requests("Notification/CheckIfContractIsValid") > checks; })) << url;
    Settle();
    ASSERT_TRUE(Pump([&] { return Shows(Translate("server-error")); })) << url;
  }
  EXPECT_TRUE(documents.reads.empty());
  // A contract that was not opened must not have its notification marked as viewed.
  EXPECT_EQ(Requests("Notification/setViewed"), 0u);
}

// The token goes to the server only once the home screen has opened, and is sent again until the
// server has read it.
TEST_F(NotificationsTest, TheTokenIsPostedAfterStartUpWithRetriesUntilItLands) {
  Boot();
  // Two scripted replies fail, one by status and one by an unreadable body, so the third post is
  // the first to succeed and the count ends at 3.
  harness->sim()->Script("User/updateDeviceNotificationToken",
                         {operator_sim::ScriptedReply::Status(500, "down"), operator_sim::ScriptedReply::Garbage()});
  ASSERT_TRUE(harness->Start("Main"));
  ASSERT_TRUE(Wait([&] { return !Notifications()->token.empty(); }));
  EXPECT_EQ(Notifications()->token, Token());
  EXPECT_EQ(Requests("User/updateDeviceNotificationToken"), 0u);
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home"; }));
  ASSERT_TRUE(Pump([&] { return Requests("User/updateDeviceNotificationToken") == 3; }));
  // Gives a further retry 40 s to show up; the count staying at 3 proves that success ends the
  // retries.
  harness->Advance(40);
  Settle();
  EXPECT_EQ(Requests("User/updateDeviceNotificationToken"), 3u);
  auto last = LastRequest("User/updateDeviceNotificationToken");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Field("notification_token"), Token());
  EXPECT_EQ(last->Field("uuid"), harness->device().info.uniqueId);
}

}  // namespace
}  // namespace varko::push_test
