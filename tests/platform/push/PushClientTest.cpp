/*
 * Runs a PushClient against an operator simulator started in the test process and checks which
 * messages reach its handlers, in what order and how often. Make connects the client and returns
 * once there is a token and one open stream; Send needs that token, so Make has to come first.
 * Messages are then awaited through Until, which drains the dispatcher and polls the client
 * between checks. The handlers added in Make copy tokens and messages into the fixture, where the
 * tests compare them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/push/PushClient.h"
#include "tools/operator-sim/OperatorSim.h"

namespace platform::push {
namespace {

using json = nlohmann::json;

// The push client against the simulator's push service, the dispatcher drained as frames would.
class PushClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix gives each test a folder of its own, so tests running at the same time do
    // not delete each other's certificate.
    base = std::filesystem::temp_directory_path() / ("varko-push-" + std::to_string(rd()));
    operator_sim::SimConfig sc;
    sc.caPath = base / "ca.pem";
    sim = std::make_unique<operator_sim::OperatorSim>(sc);
    std::string error;
    ASSERT_TRUE(sim->Start(&error)) << error;
  }
  void TearDown() override {
    // The client goes before the simulator stops, so it is not left retrying against a service
    // that is gone.
    client.reset();
    sim->Stop();
    // With an error_code, remove_all reports a failure there instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
  void Make(long stallSeconds = 45, std::unique_ptr<DesktopNotifier> notifier = nullptr) {
    PushClientSettings s;
    s.serviceUrl = sim->Url("push.localhost", "/");
    s.deviceId = "device-1";
    s.caFile = sim->CaPath().string();
    s.stallSeconds = stallSeconds;
    // Retries wait between 50 and 200 ms, so a reconnect fits well inside the 10 s that Until
    // allows.
    s.firstRetrySeconds = 0.05;
    s.maxRetrySeconds = 0.2;
    s.maxEventBytes = 64 * 1024;
    client = std::make_unique<PushClient>(s, dispatcher, std::move(notifier));
    client->tokenReceived.Add([this](const std::string& t) { tokens.push_back(t); });
    client->messageReceived.Add([this](const PushMessage& m) { messages.push_back(m); });
    client->Start();
    // Send reads tokens.front(), which needs a non-empty vector, and the stream count makes sure
    // the first message meets an open stream.
    ASSERT_TRUE(Until([&] { return !tokens.empty() && sim->Push().OpenStreams() == 1; }));
  }
  // Drains and polls at least once before the first check, then about every 5 ms until the
  // condition holds or the limit passes. The steady clock keeps the limit right when the wall
  // clock is changed.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      dispatcher.Drain();
      if (client) client->Poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  int Send(const std::string& text, bool notification = false) {
    json m{{"data", {{"type", "new_message"}, {"message", text}}}};
    if (notification) m["notification"] = {{"title", "Varko"}, {"body", text}};
    return sim->Push().Send(tokens.front(), m);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // A message without a text still adds an entry, so a comparison with the expected list shows
    // it instead of hiding it.
    for (const auto& m : messages) out.push_back(m.data.count("message") ? m.data.at("message") : "?");
    return out;
  }

  std::filesystem::path base;
  std::unique_ptr<operator_sim::OperatorSim> sim;
  varko::Dispatcher dispatcher;
  std::unique_ptr<PushClient> client;
  std::vector<std::string> tokens;
  std::vector<PushMessage> messages;
};

TEST_F(PushClientTest, TheTokenComesFromTheServiceAndMessagesArriveInOrderOnTheMainThread) {
  Make();
  EXPECT_EQ(tokens.front(), sim->Push().TokenOf("device-1"));
  const auto main = std::this_thread::get_id();
  // Added beside the handler from Make, so both run for each message; this one only compares
  // thread ids.
  client->messageReceived.Add([main](const PushMessage&) { EXPECT_EQ(std::this_thread::get_id(), main); });
  Send("one");
  Send("two");
  ASSERT_TRUE(Until([&] { return messages.size() == 2; }));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(messages[0].tapped);
}

// A dropped stream, one that stalls and one that sends garbage are each opened again, and what was
// sent meanwhile arrives once.
TEST_F(PushClientTest, AStreamThatDropsStallsOrSendsGarbageIsOpenedAgainWithoutLosingMessages) {
  // A stall limit of one second instead of 45 lets the silent stream be noticed within the test.
  Make(1);
  Send("before");
  ASSERT_TRUE(Until([&] { return messages.size() == 1; }));
  sim->Push().DropStreams();
  // Sent right after the drop, so the message has to survive until the client has connected again.
  Send("while away");
  ASSERT_TRUE(Until([&] { return messages.size() == 2; }));
  const int opened = client->connections();
  EXPECT_GE(opened, 2);
  // libcurl measures the speed over the last few seconds: a stream silent longer than that is cut.
  sim->Push().Stall(9000);
  // The simulated stall alone lasts 9 s, so the usual 10 s limit would be too tight.
  ASSERT_TRUE(Until([&] { return client->connections() > opened; }, std::chrono::milliseconds(15000)));
  // Mixes lines that are no fields with one well-formed event whose data is not JSON; neither may
  // become a message or stop the next one.
  sim->Push().SendRaw(tokens.front(), "\x01garbage without end\n<html>\n\ndata: {not json\n\n");
  Send("after");
  ASSERT_TRUE(Until([&] { return messages.size() == 3; }));
  // The exact list also rules out duplicates: a message replayed after a reconnect would appear
  // twice here.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"before", "while away", "after"}));
}

TEST_F(PushClientTest, AMessageOfAMegabyteIsSkippedAndTheNextOneArrives) {
  Make();
  // 1,048,576 characters against the maxEventBytes of 65,536 set in Make.
  Send(std::string(1024 * 1024, 'x'));
  Send("small");
  ASSERT_TRUE(Until([&] { return !messages.empty(); }));
  EXPECT_EQ(Texts(), std::vector<std::string>{"small"});
}

TEST_F(PushClientTest, InTheBackgroundAMessageWaitsOnTheDesktopAndAClickDeliversItTapped) {
  auto recorder = std::make_unique<RecordingNotifier>();
  // The pointer is taken before the move, since the unique_ptr is empty afterwards. It is used
  // only while the client is alive.
  RecordingNotifier* desktop = recorder.get();
  Make(45, std::move(recorder));
  int raised = 0;
  client->SetBringToFront([&] { ++raised; });
  client->SetInBackground(true);
  Send("hello", true);
  ASSERT_TRUE(Until([&] { return desktop->shown.size() == 1; }));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(desktop->shown[0].body, "hello");
  ASSERT_TRUE(desktop->Click(0));
  // Checked straight after Click with no Until between, so the click itself has to deliver the
  // message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].tapped);
  EXPECT_EQ(raised, 1);
  // Without a notification daemon the message is delivered as it came, and the app goes on.
  desktop->available = false;
  Send("no daemon", true);
  ASSERT_TRUE(Until([&] { return messages.size() == 2; }));
  EXPECT_FALSE(messages[1].tapped);
}

}  // namespace
}  // namespace platform::push
