#include <gtest/gtest.h>

#include "accounts/screens/DirectChatMessageView.h"
#include "accounts/screens/InitDirectChatView.h"
#include "accounts/screens/DirectChatView.h"
#include "core/app/AppContext.h"
#include "core/app/ContentManager.h"
#include "core/app/SettingsManager.h"
#include "core/model/ServerDate.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/accounts/DirectChatFixture.h"

namespace varko {
namespace {

using chat_test::DirectChatManagerTest;
using DatabaseModel::DirectChat;
using operator_sim::ScriptedReply;
using test::AppHarness;

constexpr const char* LIST = "Canvas/DirectChat/ScrollView/Viewport/Content/ChatsContainer";
constexpr const char* CONVERSATION = "Canvas/DirectChatMessage";

std::string TextAt(Object* root, const std::string& path) {
  Object* o = root ? root->Find(path) : nullptr;
  auto* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : std::string();
}

bool Shown(Object* root, const std::string& path) {
  Object* o = root ? root->Find(path) : nullptr;
  return o && o->activeInHierarchy();
}


std::vector<std::string> BubbleTexts(AppHarness& h) {
  std::vector<std::string> out;
  Object* content = h.Find("Canvas/DirectChatMessage/ScrollView/Viewport/Content");
  if (!content) return out;
  for (const auto& child : content->children()) {
    Object* text = child->Find("Message/Text");
    if (auto* t = text ? text->GetComponent<Text>() : nullptr) out.push_back(child->name().empty() ? "" : t->text());
  }
  return out;
}

class DirectChatScreenTest : public DirectChatManagerTest {
 protected:
  bool RealProgram() const override { return true; }
};

// The conversation screen: the unit's answer arrives by the 10 s poll, a send that fails keeps the
// typed text, a successful one clears it, and closing the screen stops the poll.
TEST_F(DirectChatScreenTest, ConversationScreenPollsSendsAndStops) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  const DirectChat c = OpenChatAbout(UnitVehicle());
  ASSERT_TRUE(operator_sim::AddChatMessage(harness->sim()->State(), c.id, "Hello, how can we help?"));
  // The chat about the vehicle starts with the instructions the first time; their button opens it.
  SettingsManager::settings(harness->runtime()).chatInstructionViewed = false;
  chat->StartChat(UnitVehicle());
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "InitDirectChat"; }));
  ASSERT_TRUE(harness->Tap("Canvas/InitDirectChat/Content/Button"));
  EXPECT_TRUE(SettingsManager::settings(harness->runtime()).chatInstructionViewed);
  Pump([&] { return harness->Screen() == "DirectChatMessage" && BubbleTexts(*harness).size() == 1; });
  ASSERT_EQ(harness->Screen(), "DirectChatMessage");
  ASSERT_NE(harness->Find("Canvas/DirectChatMessage/ScrollView/Viewport/Content"), nullptr);
  ASSERT_EQ(harness->Find("Canvas/DirectChatMessage/ScrollView/Viewport/Content")->children().size(), 1u);
  ASSERT_EQ(BubbleTexts(*harness).size(), 1u);
  EXPECT_EQ(BubbleTexts(*harness)[0], "Hello, how can we help?");
  Object* answer = harness->Find("Canvas/DirectChatMessage/ScrollView/Viewport/Content")->children()[0].get();
  EXPECT_NE(answer->Find("Message/Info/TimeSendText")->GetComponent<Text>()->text(), "");

  // The unit answers; the next poll shows it within 10 s of the app's clock.
  ASSERT_TRUE(operator_sim::AddChatMessage(harness->sim()->State(), c.id, "<b>Yes</b>, it is available."));
  harness->Advance(10.5);
  ASSERT_TRUE(Pump([&] { return BubbleTexts(*harness).size() == 2; }));
  EXPECT_EQ(BubbleTexts(*harness)[1], "<b>Yes</b>, it is available.");

  auto* input = harness->Find("Canvas/DirectChatMessage/SubBottomBar/MessageInputField")->GetComponent<InputField>();
  ASSERT_NE(input, nullptr);
  // An empty input sends nothing.
  const size_t sendsBefore = Requests("DirectChat/sendMessage");
  ASSERT_TRUE(harness->Tap("Canvas/DirectChatMessage/SubBottomBar/MessageInputField/SendMessageButton"));
  Settle();
  EXPECT_EQ(Requests("DirectChat/sendMessage"), sendsBefore);

  harness->sim()->Script("DirectChat/sendMessage", {ScriptedReply::Status(500, "down")});
  input->SetText("Can I see it on Saturday?");
  ASSERT_TRUE(harness->Tap("Canvas/DirectChatMessage/SubBottomBar/MessageInputField/SendMessageButton"));
  ASSERT_TRUE(Pump([&] { return Requests("DirectChat/sendMessage") == sendsBefore + 1 && harness->http().InFlight() == 0; }));
  harness->Frame(2);
  EXPECT_EQ(input->text(), "Can I see it on Saturday?");
  EXPECT_EQ(BubbleTexts(*harness).size(), 2u);

  ASSERT_TRUE(harness->Tap("Canvas/DirectChatMessage/SubBottomBar/MessageInputField/SendMessageButton"));
  ASSERT_TRUE(Pump([&] { return BubbleTexts(*harness).size() == 3; }));
  EXPECT_EQ(BubbleTexts(*harness)[2], "Can I see it on Saturday?");
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(operator_sim::ChatMessages(harness->sim()->State(), c.id).size(), 3u);

  // A poll that lists the same messages again adds nothing.
  harness->Advance(10.5);
  Settle();
  EXPECT_EQ(BubbleTexts(*harness).size(), 3u);

  harness->PressBack();
  Settle();
  EXPECT_NE(harness->Screen(), "DirectChatMessage");
  const size_t polls = Requests("DirectChat/getChatMessages");
  harness->Advance(30);
  Settle();
  EXPECT_EQ(Requests("DirectChat/getChatMessages"), polls);
}

// The signed-in user's chats about two vehicles of the unit, with the unit's answers unread.
struct TwoChats {
  DirectChat first, second;
};

class DirectChatListTest : public DirectChatScreenTest {
 protected:
  // A second listed vehicle of the staff unit, other than UnitVehicle().
  DatabaseModel::VehicleDetails OtherUnitVehicle() const {
    auto all = UnitVehicles();
    if (all.size() < 2) ADD_FAILURE() << "no second vehicle of unit 1";
    return all.size() < 2 ? DatabaseModel::VehicleDetails{} : all[1];
  }
  TwoChats SeedTwoChats() {
    TwoChats t{OpenChatAbout(UnitVehicle()), OpenChatAbout(OtherUnitVehicle())};
    auto& state = harness->sim()->State();
    EXPECT_TRUE(operator_sim::AddChatMessage(state, t.first.id, "Is it still for sale?", 1));
    EXPECT_TRUE(operator_sim::AddChatMessage(state, t.first.id, "Yes, it is."));
    EXPECT_TRUE(operator_sim::AddChatMessage(state, t.second.id, "Come on Saturday."));
    EXPECT_TRUE(operator_sim::AddChatMessage(state, t.second.id, "We open at nine."));
    return t;
  }
  void OpenList() {
    SettingsManager::settings(harness->runtime()).chatInstructionViewed = true;
    SettingsManager::SaveSettings(harness->runtime());
    chat->GoToDirectChat();
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "DirectChat" && http().InFlight() == 0; }));
    harness->Frame(2);
  }
  platform::net::HttpClient& http() { return harness->http(); }
  Object* Entry(int chatId) { return harness->Find(std::string(LIST) + "/" + std::to_string(chatId)); }
  std::vector<std::string> EntryNames() {
    std::vector<std::string> out;
    if (Object* list = harness->Find(LIST))
      for (const auto& child : list->children())
        if (!child->destroyed()) out.push_back(child->name());
    return out;
  }
  DirectChatManager::PushData Push(int chatId, int messageId, const std::string& text) {
    return {{"type", "new_message"}, {"message_id", std::to_string(messageId)}, {"chat_id", std::to_string(chatId)},
            {"msg_type", "2"},       {"was_read", "0"},                         {"message", text},
            {"send_date", "2026-12-28 10:00:00"}, {"read_date", ""}};
  }
};

// The list shows each chat with its vehicle, last message and unread count; a pushed answer moves
// its chat to the top; a tap opens the conversation, which marks the chat read for the next visit.
TEST_F(DirectChatListTest, ListShowsUnreadCountsAndOpensTheConversation) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  const TwoChats chats = SeedTwoChats();
  OpenList();
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{std::to_string(chats.first.id), std::to_string(chats.second.id)}));
  EXPECT_FALSE(Shown(harness->Find("Canvas/DirectChat"), "ScrollView/Viewport/Content/DontHaveChatText"));
  Object* first = Entry(chats.first.id);
  Object* second = Entry(chats.second.id);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TextAt(first, "Texts/CarText"), chats.first.vehicle_name);
  EXPECT_EQ(TextAt(first, "Texts/LastMessageText"), "Yes, it is.");
  EXPECT_FALSE(Shown(first, "Texts/ClientText"));  // the buyer sees no client line
  EXPECT_TRUE(Shown(first, "Info/DateText"));
  EXPECT_TRUE(Shown(first, "Info/NewMessageWarning"));
  EXPECT_EQ(TextAt(first, "Info/NewMessageWarning/NumberText"), "1");
  EXPECT_EQ(TextAt(second, "Texts/LastMessageText"), "We open at nine.");
  EXPECT_EQ(TextAt(second, "Info/NewMessageWarning/NumberText"), "2");
  // Each entry gets its vehicle's thumbnail from the image host.
  ASSERT_TRUE(Pump([&] {
    auto* picture = first->Find("Image/RawImage")->GetComponent<RawImage>();
    return picture->texture() != nullptr;
  }));

  // A pushed answer for the second chat puts it on top with one more unread; one for a chat that
  // is not listed changes nothing.
  chat->ReceivePush(Push(chats.second.id, 900, "Bring your documents."));
  chat->ReceivePush(Push(chats.second.id + 100, 901, "Not yours."));
  harness->Frame(2);
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{std::to_string(chats.second.id), std::to_string(chats.first.id)}));
  EXPECT_EQ(TextAt(second, "Texts/LastMessageText"), "Bring your documents.");
  EXPECT_EQ(TextAt(second, "Info/NewMessageWarning/NumberText"), "3");
  EXPECT_EQ(TextAt(first, "Info/NewMessageWarning/NumberText"), "1");

  // Tapping the second chat opens its conversation with the unit's two answers.
  ASSERT_TRUE(harness->Tap(std::string(LIST) + "/" + std::to_string(chats.second.id)));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "DirectChatMessage" && BubbleTexts(*harness).size() == 2; }));
  EXPECT_EQ(BubbleTexts(*harness), (std::vector<std::string>{"Come on Saturday.", "We open at nine."}));
  EXPECT_EQ(TextAt(harness->Find(CONVERSATION), "TopBar/VehicleText/NameText"), chats.second.vehicle_name);
  ASSERT_TRUE(Pump([&] {
    return harness->Find(std::string(CONVERSATION) + "/TopBar/Image/RawImage")->GetComponent<RawImage>()->texture() != nullptr;
  }));
  EXPECT_FALSE(Shown(harness->Find(CONVERSATION), "TopBar/ClientText"));

  // Back on the list, reloaded: the conversation was read.
  harness->PressBack();
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "DirectChat" && http().InFlight() == 0; }));
  harness->Frame(2);
  ASSERT_NE(Entry(chats.second.id), nullptr);
  EXPECT_FALSE(Shown(Entry(chats.second.id), "Info/NewMessageWarning"));
  EXPECT_TRUE(Shown(Entry(chats.first.id), "Info/NewMessageWarning"));
}

// In the background the list is closed; back in front it is loaded again, with what changed.
TEST_F(DirectChatListTest, ListReloadsWhenTheAppReturns) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  const TwoChats chats = SeedTwoChats();
  OpenList();
  ASSERT_EQ(EntryNames().size(), 2u);
  harness->device().ReportApplicationPause(true);
  harness->Frame(2);
  EXPECT_TRUE(EntryNames().empty());
  // A push while away reaches no list.
  chat->ReceivePush(Push(chats.first.id, 950, "Pushed while away."));
  ASSERT_TRUE(operator_sim::AddChatMessage(harness->sim()->State(), chats.first.id, "Answered while away."));
  harness->device().ReportApplicationPause(false);
  ASSERT_TRUE(Pump([&] { return EntryNames().size() == 2 && http().InFlight() == 0; }));
  harness->Frame(2);
  EXPECT_EQ(TextAt(Entry(chats.first.id), "Texts/LastMessageText"), "Answered while away.");
  EXPECT_EQ(TextAt(Entry(chats.first.id), "Info/NewMessageWarning/NumberText"), "2");
}

// The unit's staff see their unit's chats with the client's name, and the conversation's client
// button opens the client's number in the messaging app.
TEST_F(DirectChatListTest, StaffSeeTheClientAndReachThemInTheMessagingApp) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  const TwoChats chats = SeedTwoChats();
  accounts->ResetUser();
  SignIn("carla.ribeiro@example.com", "dev-senha-carla");
  OpenList();
  Object* first = Entry(chats.first.id);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Shown(first, "Texts/ClientText"));
  EXPECT_EQ(TextAt(first, "Texts/ClientText"), "Ana Clara Souza");
  // The staff member has not read the client's question.
  EXPECT_EQ(TextAt(first, "Info/NewMessageWarning/NumberText"), "1");

  ASSERT_TRUE(harness->Tap(std::string(LIST) + "/" + std::to_string(chats.first.id)));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "DirectChatMessage" && BubbleTexts(*harness).size() == 2; }));
  Object* screen = harness->Find(CONVERSATION);
  ASSERT_TRUE(Shown(screen, "TopBar/ClientText"));
  EXPECT_EQ(TextAt(screen, "TopBar/ClientText/NameText"), "Ana Clara Souza");
  // For staff the unit's answer is their own bubble (right), the client's question the other's.
  harness->Frame(2);
  Object* content = screen->Find("ScrollView/Viewport/Content");
  EXPECT_LT(content->children()[0]->Find("Message")->rect().screenRect.x,
            content->children()[1]->Find("Message")->rect().screenRect.x);
  const size_t opened = harness->device().openedUrls.size();
  ASSERT_TRUE(harness->Tap(std::string(CONVERSATION) + "/TopBar/ClientText/Button"));
  ASSERT_EQ(harness->device().openedUrls.size(), opened + 1);
  EXPECT_EQ(harness->device().openedUrls.back(),
            AppContext::Of(harness->runtime()).config.GetString("clickToChatBaseUrl") + "5511987654321");
}

// No chat, a list that cannot be read: the screen says so or stays empty with the error's toast.
TEST_F(DirectChatListTest, EmptyAndUnreadableLists) {
  SignIn("ana.souza@example.com", "dev-senha-ana");
  OpenList();
  EXPECT_TRUE(EntryNames().empty());
  EXPECT_TRUE(Shown(harness->Find("Canvas/DirectChat"), "ScrollView/Viewport/Content/DontHaveChatText"));
  EXPECT_EQ(TextAt(harness->Find("Canvas/DirectChat"), "ScrollView/Viewport/Content/DontHaveChatText"), Translate("chat-empty"));
  harness->PressBack();
  Settle();
  const std::string server = ContentManager::GetStandardServerErrorMessage(harness->runtime());
  const std::string connection = ContentManager::GetStandardConnectionErrorMessage(harness->runtime());
  const std::pair<ScriptedReply, std::string> cases[] = {{ScriptedReply::Garbage(), server},
                                                         {ScriptedReply::Empty(), server},
                                                         {ScriptedReply::Marker("timeOut"), connection}};
  for (const auto& [reply, error] : cases) {
    harness->sim()->Script("DirectChat/getUserChats", {reply});
    UiSystem::Of(harness->runtime()).toasts().ClearHistory();
    OpenList();
    EXPECT_TRUE(EntryNames().empty());
    EXPECT_FALSE(Shown(harness->Find("Canvas/DirectChat"), "ScrollView/Viewport/Content/DontHaveChatText"));
    const auto& toasts = UiSystem::Of(harness->runtime()).toasts().shown();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, error);
    harness->PressBack();
    Settle();
  }
}

// The list's dates: the time within a day, "yesterday", the weekday within a week, then the date.
TEST_F(DirectChatListTest, DatesOfTheList) {
  LocalizationManager& texts = *harness->app()->GetLocalizationManager();
  // 27 December 2026, a Sunday, noon in the device's zone.
  const auto sunday = *DatabaseModel::ParseServerDate("2026-12-27 12:00:00");
  using std::chrono::hours;
  using std::chrono::minutes;
  struct Case {
    const char* name;
    std::chrono::system_clock::duration age;
    std::string expected;
  };
  const Case cases[] = {
      {"an hour old", hours(1), "12:00"},
      {"in the future", -minutes(5), "12:00"},
      {"just under a day", hours(23) + minutes(59), "12:00"},
      {"30 hours old", hours(30), texts.GetValue("yesterday")},
      {"100 hours old, a Sunday", hours(100), texts.GetValue("day-1")},
      {"200 hours old", hours(200), texts.GetValue("date-format") == "MM/dd/yyyy" ? "12/27/2026" : "27/12/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DirectChatView::ReturnDateString(sunday, sunday + c.age, texts), c.expected);
  }
  EXPECT_EQ(DirectChatView::ConvertWeekToLanguage(7), "day-7");
}

class DirectChatConversationTest : public DirectChatScreenTest {
 protected:
  // Ana's chat about the unit's vehicle, shown, with the unit's greeting.
  DirectChat OpenConversation() {
    SignIn("ana.souza@example.com", "dev-senha-ana");
    DirectChat c = OpenChatAbout(UnitVehicle());
    EXPECT_TRUE(operator_sim::AddChatMessage(harness->sim()->State(), c.id, "Hello, how can we help?"));
    SettingsManager::settings(harness->runtime()).chatInstructionViewed = true;
    chat->OpenChat(c);
    EXPECT_TRUE(Pump([&] { return harness->Screen() == "DirectChatMessage" && BubbleTexts(*harness).size() == 1; }));
    Settle();
    return c;
  }
  // Runs `seconds` of the app's clock, letting every request finish before the clock moves on.
  void RunNetworked(double seconds) {
    const double step = 1.0 / 10.0;
    for (double done = 0; done < seconds; done += step) {
      harness->Advance(step, step);
      while (harness->http().InFlight() > 0) {
        harness->http().WaitForActivity(5);
        harness->Frame();
      }
    }
  }
  DirectChatMessageController* Controller() {
    return harness->Find(CONVERSATION)->GetComponent<DirectChatMessageController>();
  }
};

// The keyboard lifts the input bar and the conversation by its height in canvas units, and
// closing it puts both back.
TEST_F(DirectChatConversationTest, KeyboardLiftsTheInputBar) {
  OpenConversation();
  Object* screen = harness->Find(CONVERSATION);
  Object* bar = screen->Find("SubBottomBar");
  Object* scroll = screen->Find("ScrollView");
  const Vec2 barBefore = bar->rect().anchoredPosition;
  const Vec2 scrollBefore = scroll->rect().anchoredPosition;
  UiSystem& ui = UiSystem::Of(harness->runtime());
  ASSERT_TRUE(harness->Tap(std::string(CONVERSATION) + "/SubBottomBar/MessageInputField"));
  ASSERT_GT(ui.keyboard().height(), 0);
  const float scale = harness->Find("Canvas")->GetComponent<Canvas>()->ScaleFactorFor(ui.screenSize());
  const float offset = static_cast<float>(ui.keyboard().height()) / scale;
  EXPECT_FLOAT_EQ(bar->rect().anchoredPosition.y, offset);
  EXPECT_FLOAT_EQ(bar->rect().anchoredPosition.x, barBefore.x);
  EXPECT_FLOAT_EQ(scroll->rect().anchoredPosition.y, scrollBefore.y + offset);
  harness->Frame(2);
  // The input bar's top edge sits above the keyboard.
  EXPECT_LE(bar->rect().screenRect.y + bar->rect().screenRect.height, ui.screenSize().y - ui.keyboard().height() + 0.5f);
  // Tapping send with the keyboard up sends (the bar stays under the finger until it lifts) and
  // closes the keyboard, which puts both back.
  screen->Find("SubBottomBar/MessageInputField")->GetComponent<InputField>()->SetText("See you then.");
  ASSERT_TRUE(harness->Tap(std::string(CONVERSATION) + "/SubBottomBar/MessageInputField/SendMessageButton"));
  ASSERT_TRUE(Pump([&] { return BubbleTexts(*harness).size() == 2; }));
  EXPECT_EQ(BubbleTexts(*harness).back(), "See you then.");
  EXPECT_EQ(ui.keyboard().height(), 0);
  EXPECT_EQ(bar->rect().anchoredPosition, barBefore);
  EXPECT_EQ(scroll->rect().anchoredPosition, scrollBefore);

  // Going back with the keyboard up leaves the bar where it belongs for the next opening.
  ASSERT_TRUE(harness->Tap(std::string(CONVERSATION) + "/SubBottomBar/MessageInputField"));
  ASSERT_GT(ui.keyboard().height(), 0);
  ASSERT_TRUE(harness->Tap(std::string(CONVERSATION) + "/TopBar/BackButton"));
  harness->Frame(2);
  EXPECT_NE(harness->Screen(), "DirectChatMessage");
  EXPECT_EQ(bar->rect().anchoredPosition, barBefore);
  EXPECT_EQ(scroll->rect().anchoredPosition, scrollBefore);
}

// Nothing is polled in the background; back in front the conversation asks at once. Polls that
// fail wait longer each time (10, 20, 30 s) instead of every 10 s, and a success restores 10 s.
TEST_F(DirectChatConversationTest, PollPausesInTheBackgroundAndBacksOffOnFailures) {
  OpenConversation();
  RunNetworked(1);
  auto polls = [&] { return Requests("DirectChat/getChatMessages"); };
  size_t before = polls();
  harness->device().ReportApplicationPause(true);
  RunNetworked(35);
  EXPECT_EQ(polls(), before);
  ASSERT_TRUE(operator_sim::AddChatMessage(harness->sim()->State(), chat->currentChat->id, "Are you still there?"));
  harness->device().ReportApplicationPause(false);
  RunNetworked(0.5);
  EXPECT_EQ(polls(), before + 1);
  EXPECT_EQ(BubbleTexts(*harness).back(), "Are you still there?");

  const ScriptedReply down = ScriptedReply::Status(503, "down");
  harness->sim()->Script("DirectChat/getChatMessages", {down, down, down});
  UiSystem::Of(harness->runtime()).toasts().ClearHistory();
  before = polls();
  // From the poll of the return: failures at 10, 20 (10 + 10) and 40 (20 + 20) s, each waiting
  // twice as long as the one before; the success at 70 (40 + 30) s; the next at 80 s.
  const std::pair<double, size_t> steps[] = {{9, 0}, {1, 1}, {9, 1}, {1, 2}, {19, 2}, {1, 3}, {29, 3}, {1, 4}, {9, 4}, {1, 5}};
  double at = 0.5;
  for (const auto& [seconds, expected] : steps) {
    RunNetworked(seconds);
    at += seconds;
    EXPECT_EQ(polls(), before + expected) << "at " << at << " s";
  }
  EXPECT_EQ(UiSystem::Of(harness->runtime()).toasts().shown().size(), 3u);
  EXPECT_EQ(BubbleTexts(*harness).size(), 2u);
}

// What the server or the user hands the conversation: garbage, a message listed twice, a very
// long text with emoji and markup. Nothing crashes, nothing is shown twice, nothing is lost.
TEST_F(DirectChatConversationTest, BadPollRepliesAndLongMessages) {
  const DirectChat c = OpenConversation();
  struct Case {
    const char* name;
    std::string reply;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"garbage", "\x01{not json", {"Hello, how can we help?"}},
      {"a list of the wrong shape", R"({"messages":{"id":1}})", {"Hello, how can we help?"}},
      {"a new message listed twice",
       R"({"messages":[{"id":1,"chat_id":)" + std::to_string(c.id) +
           R"(,"message_type":2,"message":"Hello, how can we help?"},{"id":77,"message_type":2,"message":"Twice"},{"id":77,"message_type":2,"message":"Twice"}]})",
       {"Hello, how can we help?", "Twice"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    harness->sim()->Script("DirectChat/getChatMessages", {ScriptedReply::Raw(k.reply)});
    RunNetworked(30.5);  // a failed poll waits longer before the next one
    EXPECT_EQ(BubbleTexts(*harness), k.shown);
    EXPECT_EQ(harness->Screen(), "DirectChatMessage");
  }

  // The user's long text with emoji and markup is sent and shown as typed, whole.
  std::string text(10000, 'x');
  text += " \xF0\x9F\x9A\x97 <b>bold</b> &amp; <script>";
  auto* input = harness->Find(std::string(CONVERSATION) + "/SubBottomBar/MessageInputField")->GetComponent<InputField>();
  input->SetText(text);
  ASSERT_EQ(input->text(), text);
  ASSERT_TRUE(harness->Tap(std::string(CONVERSATION) + "/SubBottomBar/MessageInputField/SendMessageButton"));
  ASSERT_TRUE(Pump([&] { return BubbleTexts(*harness).size() == 3; }));
  EXPECT_EQ(BubbleTexts(*harness).back(), text);
  EXPECT_EQ(operator_sim::ChatMessages(harness->sim()->State(), c.id).back()["message"], text);
  harness->Frame(2);
  // The long bubble grew to hold its text.
  Object* content = harness->Find(std::string(CONVERSATION) + "/ScrollView/Viewport/Content");
  Object* bubble = content->children().back().get();
  EXPECT_GT(bubble->Find("Message")->rect().screenRect.height, 200);
  EXPECT_GE(bubble->Find("Message")->rect().screenRect.height, bubble->Find("Message/Text")->rect().screenRect.height);
}

}  // namespace
}  // namespace varko
