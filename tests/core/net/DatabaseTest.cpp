/*
 * Sends requests through the running app's database client to the simulated server and checks both
 * ends: what the server logged and what the callback received. Each request belongs to an owner
 * component, and its reply is delivered only while that owner exists and is active. Collect stores
 * replies and their kinds in step, and WaitForReplies runs frames until enough have come. Scripted
 * replies override an endpoint's own answer for delays and faults.
 */
#include "core/net/Database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/ClosedPort.h"

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/AppHarness.h"

namespace varko {
namespace {

using operator_sim::ScriptedReply;
using operator_sim::SimFields;
using operator_sim::SimReply;
using operator_sim::SimRequest;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr const char* ECHO = "Test/echo";

using varko::test::ClosedPort;

class DatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    test::AppHarness::Options options;
    options.scenesDir = std::filesystem::path(VARKO_TEST_DATA) / "scenes";
    options.startSimulator = true;
    harness = std::make_unique<test::AppHarness>(options);
    ASSERT_NE(harness->sim(), nullptr);
    // Registered before Start, so the type is known by the time scenes are loaded.
    harness->registry().Register<ViewBase>("RecordingView");
    // Answers with the number of form fields received, so a reply of "echo 4" also tells how many
    // fields arrived.
    harness->sim()->Endpoints().Add(ECHO, [](const operator_sim::ApiCall& call) {
      return SimReply::Text("echo " + std::to_string(call.request.form.size()));
    });
    ASSERT_TRUE(harness->Start("NavMain"));
    database = harness->app()->GetDatabase();
    ASSERT_NE(database, nullptr);
    // Start-up's own requests are not this test's business.
    harness->RunUntil([this] { return harness->http().InFlight() == 0; });
    harness->sim()->Reset();
    ownerObject = harness->runtime().activeScene()->CreateRoot("Owner");
    owner = ownerObject->AddComponent<Owner>();
  }

  // Any component can own a request; this one only records what reaches it.
  struct Owner : Component {};

  // Appends to both lists at once, so replies[i] and kinds[i] belong to the same reply and a
  // callback that runs twice leaves an extra entry.
  OnReply Collect() {
    return [this](const Reply& reply) {
      replies.push_back(reply.text);
      kinds.push_back(reply.kind);
    };
  }
  void Post(const std::string& endpoint, const SqlParameters& fields = {}) {
    Database::Post(*owner, endpoint, fields, Collect());
  }
  // Counts all replies since the test began, so a test with several requests passes a growing
  // total.
  bool WaitForReplies(size_t count) {
    return harness->RunUntil([&] { return replies.size() >= count; });
  }
  std::vector<SimRequest> Requests(const std::string& endpoint) const {
    std::vector<SimRequest> out;
    for (SimRequest& r : harness->sim()->Log()) {
      if (r.endpoint == endpoint) out.push_back(std::move(r));
    }
    return out;
  }

  std::unique_ptr<test::AppHarness> harness;
  Database* database = nullptr;
  Object* ownerObject = nullptr;
  Owner* owner = nullptr;
  std::vector<std::string> replies;
  std::vector<Reply::Kind> kinds;
};

TEST_F(DatabaseTest, FormFieldsReachTheServerInOrderAndUnchangedAndTheSharedFormIsEmptied) {
  const std::string filters = R"({"brand":[1,2],"text":"a;b=c 100% ação"})";
  // Five fields go in and four arrive, because "email" is empty and is left out. The others hold
  // separators, percent signs and non-ASCII text that must arrive unescaped.
  Post(ECHO, {{"user_id", "7"}, {"filters", filters}, {"email", ""}, {"name", "José;=%Ñ 車"}, {"country", "BR"}});
  // Checked before any reply: the fields are cleared as the call is sent, so a second call made at
  // once starts with an empty form.
  EXPECT_TRUE(database->PendingFields().Empty());
  EXPECT_TRUE(database->IsQuerying());
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_EQ(replies[0], "echo 4");
  EXPECT_FALSE(database->IsQuerying());

  auto requests = Requests(ECHO);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].host, "api.localhost");
  EXPECT_EQ(requests[0].path, "/app_api/Test/echo");
  EXPECT_EQ(requests[0].form,
            (SimFields{{"user_id", "7"}, {"filters", filters}, {"name", "José;=%Ñ 車"}, {"country", "BR"}}));
}

TEST_F(DatabaseTest, CallWithoutParametersPostsAnEmptyForm) {
  Post(ECHO);
  ASSERT_TRUE(WaitForReplies(1));
  auto requests = Requests(ECHO);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_TRUE(requests[0].form.empty());
  EXPECT_THAT(requests[0].contentType, StartsWith("multipart/form-data"));
}

TEST_F(DatabaseTest, JsonCallPutsItsWholeTextAsTheBody) {
  const std::string json = R"({"id":12,"note":"a=b;c=d","pct":"50%","nome":"São Paulo"})";
  // The text holds =, ; and %, which mean something in form text. Here the server must see the
  // same characters in the body, and no form.
  Database::PutJson(*owner, "VehicleRegister/saveRegister", json, Collect());
  EXPECT_TRUE(database->PendingFields().Empty());
  ASSERT_TRUE(WaitForReplies(1));
  auto requests = Requests("VehicleRegister/saveRegister");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].contentType, "application/json");
  EXPECT_EQ(requests[0].body, json);
  EXPECT_TRUE(requests[0].form.empty());
}

TEST_F(DatabaseTest, TwoCallsInOneFrameAreBothInFlightAndTheFirstAnsweredRunsFirst) {
  harness->sim()->Script("Test/slow", {ScriptedReply::Delay(400, ScriptedReply::Raw("slow"))});
  harness->sim()->Script("Test/fast", {ScriptedReply::Raw("fast")});
  Post("Test/slow");
  Post("Test/fast");
  // Both are in flight before a frame has run, so the second call neither waits for the first nor
  // replaces it.
  EXPECT_EQ(database->RequestsInFlight(), 2u);
  ASSERT_TRUE(WaitForReplies(2));
  // The order is that of the answers, not of the calls: "slow" was sent first and is held back by
  // 400.
  EXPECT_EQ(replies, (std::vector<std::string>{"fast", "slow"}));
  EXPECT_FALSE(database->IsQuerying());
}

TEST_F(DatabaseTest, TenMegabytesTravelBothWays) {
  std::string big(10 * 1024 * 1024, 'x');
  // Puts a letter at the start of each 4096-byte block, going from a to z and round again, so
  // block 0 has "a", block 1 "b" and block 26 "a". A lost or shifted block then changes the text,
  // which a run of equal bytes would hide.
  for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + (i / 4096) % 26);
  harness->sim()->Script("Test/big", {ScriptedReply::Raw(big)});
  Post("Test/big", {{"payload", big}});
  ASSERT_TRUE(WaitForReplies(1));
  // EXPECT_EQ would print both 10 MiB texts on a mismatch; the message gives the size instead.
  EXPECT_TRUE(replies[0] == big) << "reply of " << replies[0].size() << " bytes";
  auto requests = Requests("Test/big");
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].form.size(), 1u);
  EXPECT_TRUE(requests[0].form[0].second == big) << "field of " << requests[0].form[0].second.size() << " bytes";
}

TEST_F(DatabaseTest, ADestroyedClientRunsNoCallbackAndLeavesNothingInFlight) {
  harness->sim()->Script(ECHO, {ScriptedReply::Delay(300)});
  Post(ECHO);
  harness->runtime().Destroy(database->gameObject());
  // The frame lets the destruction take effect; after it the client must have given up its
  // request.
  harness->Frame();
  EXPECT_EQ(harness->http().InFlight(), 0u);
  // The condition is never true, so this just runs frames for 500 ms, past the 300 the reply was
  // held back. Its result is false by design and not checked.
  harness->RunUntil([] { return false; }, 1.0 / 30.0, std::chrono::milliseconds(500));
  EXPECT_TRUE(replies.empty());
}

TEST_F(DatabaseTest, ACallWithoutCallbackLogsOnlyForAReply) {
  std::vector<std::string> lines;
  // The sink writes to a local list, so the previous one is put back before the list goes out of
  // scope.
  Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  harness->sim()->Script("Test/fails", {ScriptedReply::Status(500, "boom")});
  Database::Post(*owner, ECHO, {}, nullptr);
  Database::Post(*owner, "Test/fails", {}, nullptr);
  harness->RunUntil([&] { return database->RequestsInFlight() == 0; });
  Log::SetSink(previous);
  // One of the two calls logs this line: the one that was answered. The call that failed with a
  // 500 adds none. The line is compared whole.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Calback null"), 1);
  EXPECT_FALSE(database->IsQuerying());
}

TEST_F(DatabaseTest, TheReplyArrivesClassifiedOnce) {
  struct Case {
    std::string body;
    Reply::Kind kind;
  };
  // Words that are markers elsewhere do not change what a record or a message is.
  const std::vector<Case> cases = {
      {R"({"success":false,"message":"user_exist"})", Reply::Kind::SuccessFeedback},
      {"\"false\"", Reply::Kind::NothingFound},
      {R"({"text":"timeOut or false","id":3})", Reply::Kind::Record},
      {"timeOut is not a marker inside a text", Reply::Kind::Record},
  };
  // Replies scripted for one endpoint are used up in order, one per request, so the request with
  // index i gets the body of cases[i].
  for (const Case& c : cases) harness->sim()->Script(ECHO, {ScriptedReply::Raw(c.body)});
  for (size_t i = 0; i < cases.size(); ++i) {
    Post(ECHO);
    // Waiting for each reply before the next call keeps the replies in the order of the cases,
    // since replies come in the order they are answered.
    ASSERT_TRUE(WaitForReplies(i + 1));
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(replies[i], cases[i].body);
    EXPECT_EQ(kinds[i], cases[i].kind) << cases[i].body;
  }
}

TEST_F(DatabaseTest, TheReplyOfADestroyedOwnerIsDropped) {
  harness->sim()->Script(ECHO, {ScriptedReply::Delay(200, ScriptedReply::Raw("late"))});
  Post(ECHO);
  harness->runtime().Destroy(ownerObject);
  // The request itself still runs to its end and leaves the count of those in flight; just its
  // callback is dropped.
  ASSERT_TRUE(harness->RunUntil([this] { return database->RequestsInFlight() == 0; }));
  harness->Frame();
  EXPECT_TRUE(replies.empty());
  // The client itself goes on: the next owner's request is answered.
  Object* next = harness->runtime().activeScene()->CreateRoot("Next");
  Database::Post(*next->AddComponent<Owner>(), ECHO, {}, Collect());
  ASSERT_TRUE(WaitForReplies(1));
  // The scripted reply is used up, so the endpoint's own handler answers and counts no fields.
  EXPECT_EQ(replies[0], "echo 0");
}

TEST_F(DatabaseTest, AReplyForAnOwnerHiddenOrDisabledMeanwhileIsDroppedAndNotHeldForLater) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "object hidden" : "component disabled");
    harness->sim()->Script(ECHO, {ScriptedReply::Delay(200, ScriptedReply::Raw("late"))});
    Post(ECHO);
    if (hide) ownerObject->SetActive(false);
    else owner->SetEnabled(false);
    // The reply has to arrive while the owner is hidden or disabled. Showing it again earlier
    // would let the reply through and prove nothing.
    ASSERT_TRUE(harness->RunUntil([this] { return database->RequestsInFlight() == 0; }));
    // Both are switched back on whichever was off, so the second round starts from an active
    // owner, and a reply held for later would show in the frame that follows.
    ownerObject->SetActive(true);
    owner->SetEnabled(true);
    harness->Frame();
    EXPECT_TRUE(replies.empty());
  }
  // Shown again, the owner gets the replies of what it asks from now on.
  Post(ECHO);
  ASSERT_TRUE(WaitForReplies(1));
}

TEST_F(DatabaseTest, AScreensControllerDropsTheReplyOnceItsScreenHasClosed) {
  harness->sim()->Script(ECHO, {ScriptedReply::Delay(200, ScriptedReply::Raw("late"))});
  InterfaceManager* navigator = harness->app()->GetInterfaceManager();
  ASSERT_NE(navigator, nullptr);
  navigator->SetInterface("Search", false, true);
  harness->Frame();
  Object* screen = harness->Find("Canvas/Search");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->activeInHierarchy());
  Owner* controller = screen->AddComponent<Owner>();
  // The owner sits on the screen's own object, so closing the screen makes it inactive without the
  // test touching it.
  Database::Post(*controller, ECHO, {}, Collect());
  navigator->SetInterface("Home", false, true);
  harness->Frame();
  // Makes sure that opening "Home" really closed the first screen, as the missing reply would
  // otherwise have no bearing on it.
  ASSERT_FALSE(screen->activeInHierarchy());
  ASSERT_TRUE(harness->RunUntil([this] { return database->RequestsInFlight() == 0; }));
  harness->Frame();
  EXPECT_TRUE(replies.empty());
}

struct FailureCase {
  std::string name;
  // Runs once the app is up and before the request, so it can change the client's time limit, the
  // server address or the scripted reply.
  std::function<void(operator_sim::OperatorSim&, Database&)> arrange;
  std::string exact;   // the whole callback text, when set
  std::string prefix;  // otherwise its start
  Reply::Kind kind;    // as the callback receives it, classified
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// DatabaseTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DatabaseFailureTest : public DatabaseTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DatabaseFailureTest, ArrivesAsItsMarker) {
  GetParam().arrange(*harness->sim(), *database);
  Post(ECHO, {{"user_id", "7"}});
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_EQ(kinds[0], GetParam().kind);
  // When both texts are empty, as in EmptyBody, the reply must be exactly empty. DroppedConnection
  // sets just the prefix and takes the other branch.
  if (!GetParam().exact.empty() || GetParam().prefix.empty()) {
    EXPECT_EQ(replies[0], GetParam().exact);
  } else {
    EXPECT_THAT(replies[0], StartsWith(GetParam().prefix));
    EXPECT_THAT(replies[0], Not(HasSubstr("timeOut")));
    // Some message has to follow the prefix, though its wording belongs to the transport.
    EXPECT_GT(replies[0].size(), GetParam().prefix.size());
  }
  EXPECT_FALSE(database->IsQuerying());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DatabaseFailureTest,
    testing::Values(
        FailureCase{"DelayPastTheTimeOut",
                    [](operator_sim::OperatorSim& sim, Database& db) {
                      // The limit of 0.3 seconds is far below the scripted delay, so the answer
                      // cannot win the race.
                      db.SetTimeout(0.3);
                      sim.Script(ECHO, {ScriptedReply::Delay(3000)});
                    },
                    "timeOut", "", Reply::Kind::TimeOut},
        FailureCase{"ClosedPort",
                    [](operator_sim::OperatorSim&, Database& db) {
                      // The address is changed after the client was created, so this also relies
                      // on the URL being read when the call is made.
                      AppContext::Of(db.runtime()).wrapperURL = "https://api.localhost:" + std::to_string(ClosedPort()) + "/app_api/";
                    },
                    "timeOut", "", Reply::Kind::TimeOut},
        FailureCase{"UnresolvableHost",
                    [](operator_sim::OperatorSim&, Database& db) {
                      AppContext::Of(db.runtime()).wrapperURL = "https://nohost.invalid/app_api/";
                    },
                    "timeOut", "", Reply::Kind::TimeOut},
        FailureCase{"ServerError",
                    [](operator_sim::OperatorSim& sim, Database&) {
                      // The body must not reach the callback: the expected text is compared whole
                      // and holds the status line alone.
                      sim.Script(ECHO, {ScriptedReply::Status(500, "stack trace with secrets")});
                    },
                    "request-error: HTTP/1.1 500 Internal Server Error", "", Reply::Kind::RequestError},
        FailureCase{"DroppedConnection",
                    [](operator_sim::OperatorSim& sim, Database&) { sim.Script(ECHO, {ScriptedReply::Drop()}); },
                    "", "request-error: ", Reply::Kind::RequestError},
        // An empty body is no transport failure: the callback gets the empty text, which every
        // reader counts as a server failure.
        FailureCase{"EmptyBody",
                    [](operator_sim::OperatorSim& sim, Database&) { sim.Script(ECHO, {ScriptedReply::Empty()}); },
                    "", "", Reply::Kind::Empty}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace varko
