/*
 * Checks the chat manager through the fixture: an exchange between buyer and unit, access to
 * someone else's chat, error texts, the rules on who may chat, and pushed messages. The first
 * three tests sign in and talk to the simulator, so each result is awaited. The last two set the
 * user or the push data directly and check the result at once, without any request.
 */
#include <gtest/gtest.h>

#include "accounts/AccountManager.h"
#include "accounts/DirectChatManager.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/SettingsManager.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "core/model/VehicleDetails.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/HttpClient.h"
#include "tests/accounts/DirectChatFixture.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace varko {
namespace {

using DatabaseModel::DirectChat;
using DatabaseModel::DirectChatMessageType;
using DatabaseModel::DirectChatUserType;
using DatabaseModel::User;
using operator_sim::ScriptedReply;
using test::AppHarness;
using chat_test::DirectChatManagerTest;
using chat_test::STAFF_UNIT;

// A buyer's question reaches the unit's side untouched (long, emoji, markup), the unit's answer
// comes back in order, and the unread count follows the read mark.
TEST_F(DirectChatManagerTest, BuyerAndUnitExchangeMessages) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  const DirectChat c = OpenChatAbout(UnitVehicle());
  ASSERT_GT(c.id, 0);
  EXPECT_EQ(c.user_id, 1);
  EXPECT_FALSE(c.vehicle_name.empty());
  EXPECT_EQ(chat->GetUserType(-1), DirectChatUserType::Buyer);

  // 10000 letters followed by a four-byte UTF-8 character, tags, an ampersand and quotes: cutting,
  // escaping or re-encoding the text anywhere on the way would break the comparisons below.
  std::string text(10000, 'a');
  text += " \xF0\x9F\x9A\x97 <b>bold</b> & \"quotes\"";
  const Sent sent = Send(text);
  ASSERT_TRUE(sent.message) << sent.error;
  EXPECT_EQ(sent.message->message, text);
  EXPECT_EQ(sent.message->message_type, DirectChatMessageType::Question);
  // Reads the simulator's own store, so the check covers what the server kept and not just what
  // the app was handed back.
  const auto stored = operator_sim::ChatMessages(harness->sim()->State(), c.id);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["message"], text);

  // The answer is put straight into the simulator's state, so the app learns of it only by asking
  // for the messages again.
  ASSERT_TRUE(operator_sim::AddChatMessage(harness->sim()->State(), c.id, "Still available."));
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].message, "Still available.");
  EXPECT_EQ(messages[1].message_type, DirectChatMessageType::Answer);

  auto chats = Chats();
  ASSERT_EQ(chats.size(), 1u);
  // Two messages exist but only one counts as unread: the buyer's own question is left out.
  EXPECT_EQ(chats[0].unread_messages, 1);
  EXPECT_EQ(chats[0].last_message.message, "Still available.");

  // The optional tells a callback that reported 0 from one that has not run yet; a plain int
  // starting at 0 could not.
  std::optional<int> marked;
  chat->SetMessageRead([&](int n) { marked = n; });
  ASSERT_TRUE(Pump([&] { return marked.has_value(); }));
  EXPECT_EQ(*marked, 1);
  std::optional<int> unread;
  chat->GetUnreadMessages([&](int n) { unread = n; }, nullptr);
  ASSERT_TRUE(Pump([&] { return unread.has_value(); }));
  // The one answer was marked above, so 1 unread has become 0.
  EXPECT_EQ(*unread, 0);

  // The unit's staff member sees the chat and answers on the other side.
  accounts->ResetUser();
  SignIn("carla.ribeiro@example.com", "dev-senha-carla");
  chats = Chats();
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(chats[0].id, c.id);
  // The chat's unit is passed explicitly here, and for Carla's account it gives the seller's side,
  // where Ana was the buyer.
  EXPECT_EQ(chat->GetUserType(chats[0].unidade_id), DirectChatUserType::Seller);
  std::optional<DirectChat> byId;
  chat->GetChatWithId(c.id, [&](const DirectChat& got) { byId = got; }, nullptr);
  ASSERT_TRUE(Pump([&] { return byId.has_value(); }));
  // Send works on the current chat, so the chat fetched by id has to be stored before answering.
  chat->currentChat = byId;
  const Sent answer = Send("Yes, come by.");
  ASSERT_TRUE(answer.message) << answer.error;
  // The same call produced a Question for Ana; the type follows from the signed-in user's side of
  // the chat, not from the caller.
  EXPECT_EQ(answer.message->message_type, DirectChatMessageType::Answer);
}

// Nobody reads a chat that is not theirs, whatever the server hands over.
TEST_F(DirectChatManagerTest, ChatOfAnotherUserIsRefused) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  // Ana owns this chat; its id is kept while the account changes to Bruno.
  const DirectChat anas = OpenChatAbout(UnitVehicle());
  accounts->ResetUser();
  SignIn("bruno.lima@example.com", "dev-senha-bruno");
  // Without a reply, nothing is scripted and the simulator answers as usual, so the refusal has to
  // come from the app itself. The second case scripts the server's own refusal.
  struct Case {
    const char* name;
    std::optional<ScriptedReply> reply;
  };
  const Case cases[] = {{"server hands the chat over", std::nullopt},
                        {"server refuses", ScriptedReply::Raw("invalid-chat")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply) harness->sim()->Script("DirectChat/getChatWithId", {*c.reply});
    bool got = false;
    std::string error;
    chat->GetChatWithId(anas.id, [&](const DirectChat&) { got = true; }, [&](const std::string& e) { error = e; });
    // Ends on either callback, so a chat that was wrongly delivered fails at the next check and
    // not by running out of time.
    ASSERT_TRUE(Pump([&] { return got || !error.empty(); }));
    EXPECT_FALSE(got);
    // Both cases must give the same translated text, whichever side refused.
    EXPECT_EQ(error, Translate("invalid-chat"));
  }
  // Opening it directly changes nothing either.
  chat->currentChat.reset();
  // The current chat was cleared just before, because OpenChatAbout had left Ana's there;
  // otherwise the next check could not tell whether OpenChat had set it.
  chat->OpenChat(anas);
  EXPECT_FALSE(chat->currentChat.has_value());
  EXPECT_NE(harness->navigator()->GetActiveInterface(), "DirectChatMessage");
}

// Failed sends and unreadable lists reach the error callback with the standard texts.
TEST_F(DirectChatManagerTest, FailuresReachTheErrorCallback) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  // Sets the current chat, which both the sends and the list reads below use.
  OpenChatAbout(UnitVehicle());
  // Expected texts come from the app itself, so the test doesn't depend on their wording or
  // language.
  const std::string connection = ContentManager::GetStandardConnectionErrorMessage(harness->runtime());
  const std::string server = ContentManager::GetStandardServerErrorMessage(harness->runtime());
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string error;
  };
  // Only the time-out gives the connection text. In the other three a reply did arrive but was
  // unusable, which gives the server text.
  const Case cases[] = {{"time-out", ScriptedReply::Marker("timeOut"), connection},
                        {"garbage", ScriptedReply::Garbage(), server},
                        {"empty", ScriptedReply::Empty(), server},
                        {"server error", ScriptedReply::Status(500, "oops"), server}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripts the same failure for sending and then for reading, so both paths must map it to the
    // same text.
    harness->sim()->Script("DirectChat/sendMessage", {c.reply});
    const Sent s = Send("hello");
    EXPECT_FALSE(s.message);
    EXPECT_EQ(s.error, c.error);
    harness->sim()->Script("DirectChat/getChatMessages", {c.reply});
    std::string error;
    // The list is empty on failure, but an empty chat would look the same, so the error text is
    // checked as well.
    EXPECT_TRUE(Messages(&error).empty());
    EXPECT_EQ(error, c.error);
  }
  // A list that names a message twice still reads; screens de-duplicate by id.
  harness->sim()->Script("DirectChat/getChatMessages",
                         {ScriptedReply::Raw(R"({"messages":[{"id":5,"message":"a"},{"id":5,"message":"a"}]})")});
  // Both entries with id 5 must come through, as the manager doesn't merge them.
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(DirectChatManagerTest, WhoMayChat) {
  // Builds a user from the three values that vary between cases: id, unit and whether the user
  // answers chats.
  auto user = [](int id, int unit, bool answers) {
    User u;
    u.id = id;
    u.unidade_id = unit;
    u.answer_chat = answers;
    return u;
  };
  // vehicleUser is the id of the vehicle's owner and unit the vehicle's unit; newChat tells
  // starting a chat from continuing one.
  struct Case {
    const char* name;
    std::optional<User> user;
    int vehicleUser;
    int unit;
    bool newChat;
    bool allowed;
  };
  // The vehicle's unit is 7 throughout, and its owner is either user 1 or user 9. A member of unit
  // 7 may not start a chat about the unit's vehicle, but one who answers chats may continue an
  // existing one, even about their own vehicle. For example, user 1 of unit 7 with answers set is
  // allowed when newChat is false and refused when it is true.
  const Case cases[] = {
      {"nobody signed in", std::nullopt, 9, 7, true, false},
      {"a buyer, new chat", user(1, 0, false), 9, 7, true, true},
      {"own vehicle, not staff", user(1, 0, false), 1, 7, false, false},
      {"own vehicle, staff of another unit", user(1, 3, true), 1, 7, false, false},
      {"own vehicle, staff of its unit, existing chat", user(1, 7, true), 1, 7, false, true},
      {"own vehicle, staff of its unit, new chat", user(1, 7, true), 1, 7, true, false},
      {"vehicle of the user's own unit, new chat", user(1, 7, false), 9, 7, true, false},
      {"staff of the unit, existing chat", user(1, 7, true), 9, 7, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned directly, with no sign-in; an empty optional stands for nobody signed in.
    accounts->currentUser = c.user;
    EXPECT_EQ(chat->UserCanChat(c.vehicleUser, c.unit, c.newChat), c.allowed);
  }
  accounts->currentUser = user(1, 7, true);
  chat->currentChat = DirectChat{};
  // The current chat's unit now equals the user's unit 7, which together with answer_chat puts the
  // user on the answering side.
  chat->currentChat->unidade_id = 7;
  EXPECT_EQ(chat->GetUserMessageType(), DirectChatMessageType::Answer);
  EXPECT_EQ(chat->GetUserType(-1), DirectChatUserType::Seller);
  // The same user counts as a buyer for unit 3, because that is not their unit.
  EXPECT_EQ(chat->GetUserType(3), DirectChatUserType::Buyer);
  // Same user and unit but without answer_chat: belonging to the unit is not enough to answer, so
  // the message counts as a question.
  accounts->currentUser = user(1, 7, false);
  EXPECT_EQ(chat->GetUserMessageType(), DirectChatMessageType::Question);
  accounts->currentUser.reset();
}

TEST_F(DirectChatManagerTest, PushedMessagesReachTheHook) {
  // A complete message, with numbers and flags sent as text. The empty read_date is accepted here,
  // while the "missing key" case below shows that the key itself must be present.
  const DirectChatManager::PushData good = {{"type", "new_message"}, {"message_id", "12"}, {"chat_id", "4"},
                                            {"msg_type", "2"},       {"was_read", "1"},     {"message", "hi"},
                                            {"send_date", "2026-12-28 10:00:00"},           {"read_date", ""}};
  // Each case changes at most one thing in a copy of the good data, so a refusal has a single
  // cause.
  struct Case {
    const char* name;
    std::function<void(DirectChatManager::PushData&)> change;
    bool delivered;
  };
  // "12x" starts with valid digits, so a parser that stops at the first bad character would let it
  // through; the whole value has to be a number.
  const Case cases[] = {
      {"chat message", [](auto&) {}, true},
      {"other type", [](auto& d) { d["type"] = "sale_contract"; }, false},
      {"missing key", [](auto& d) { d.erase("read_date"); }, false},
      {"id not a number", [](auto& d) { d["message_id"] = "12x"; }, false},
      {"type not a number", [](auto& d) { d["msg_type"] = ""; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = good;
    c.change(data);
    std::optional<DatabaseModel::DirectChatMessage> got;
    // Set again for each case, so the hook writes to this round's result.
    chat->SetReceiveMessage([&](const DatabaseModel::DirectChatMessage& m) { got = m; });
    chat->ReceivePush(data);
    // Checked right after ReceivePush with no waiting, so the hook has to run before that call
    // returns.
    EXPECT_EQ(got.has_value(), c.delivered);
    if (got) {
      EXPECT_EQ(got->id, 12);
      EXPECT_EQ(got->chat_id, 4);
      // The text "1" in was_read becomes true, and "2" in msg_type becomes Answer on the next
      // line.
      EXPECT_TRUE(got->was_read);
      EXPECT_EQ(got->message_type, DirectChatMessageType::Answer);
    }
  }
  std::optional<DatabaseModel::DirectChatMessage> got;
  chat->SetReceiveMessage([&](const DatabaseModel::DirectChatMessage& m) { got = m; });
  // The data pushed next was delivered in the first case, so an empty result can only come from
  // the cancelled hook.
  chat->CancelReceiveMessage();
  chat->ReceivePush(good);
  EXPECT_FALSE(got);
}

}  // namespace
}  // namespace varko

