/*
 * Starts the app with an in-process simulator and turns the chat manager's callback calls into
 * steps that wait and return a value. SetUp builds the harness, looks up the managers and resets
 * the simulator; tests then sign in, open a chat and send or read messages. OpenChatAbout stores
 * the chat as the manager's current one, which Send and Messages depend on because they pass no
 * chat id.
 */
#pragma once

// The chat tests' fixture: the app with the simulator in-process, sign-in, chats and messages.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "accounts/DirectChatManager.h"
#include "core/app/AppManager.h"
#include "core/model/VehicleDetails.h"
#include "core/text/LocalizationManager.h"
#include "platform/net/HttpClient.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace varko::chat_test {

using DatabaseModel::DirectChat;
using operator_sim::ScriptedReply;
using test::AppHarness;

constexpr int STAFF_UNIT = 1;  // Carla answers for unit 1

class DirectChatManagerTest : public ::testing::Test {
 protected:
  // The real program's first scene (carried to the home screen) instead of the small fixture.
  virtual bool RealProgram() const { return false; }
  // A failed ASSERT here keeps the test body from running, so tests can use the harness and both
  // managers without null checks.
  void SetUp() override {
    if (RealProgram()) {
      AppHarness::Options o;
      o.startSimulator = true;
      harness = std::make_unique<AppHarness>(o);
      ASSERT_TRUE(harness->Start("Main"));
      ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home"; }));
    } else {
      harness = AppHarness::StartFixture(true);
    }
    ASSERT_NE(harness, nullptr);
    accounts = harness->app()->Manager<AccountManager>();
    chat = harness->app()->Manager<DirectChatManager>();
    ASSERT_NE(accounts, nullptr);
    ASSERT_NE(chat, nullptr);
    // Comes last, so that whatever starting the app did on the simulator is reset before the test
    // begins.
    harness->sim()->Reset();
  }
  // TearDown also runs after a failed SetUp, when there may be no harness, hence the checks.
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
  }
  bool Pump(const std::function<bool()>& predicate) {
    return harness->RunUntilNetworked(predicate);
  }
  // Runs the app until no request is in flight. A wait that fails is not reported here.
  void Settle() {
    Pump([this] { return harness->http().InFlight() == 0; });
  }
  void SignIn(const std::string& email, const std::string& password) {
    bool done = false;
    // Both callbacks end the wait, so a refused sign-in gets past Pump and is caught by HasUser
    // below.
    accounts->CheckLogin(email, password, [&](const std::string&) { done = true; }, [&](const std::string&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    Settle();
    ASSERT_TRUE(accounts->HasUser());
  }
  // The listed vehicles of the staff unit registered by Diego (neither Ana, Bruno nor Carla).
  std::vector<DatabaseModel::VehicleDetails> UnitVehicles() const {
    std::vector<DatabaseModel::VehicleDetails> out;
    for (const auto& v : harness->sim()->Data().Vehicles()) {
      const int owner = v.details.value("app_user_id", 0);
      if (v.Listed() && v.details.value("unidade_id", 0) == STAFF_UNIT && owner == 4) {
        // Only the id, owner and unit are filled in; the other fields keep their defaults.
        DatabaseModel::VehicleDetails d;
        d.id = v.Id();
        d.app_user_id = owner;
        d.unidade_id = STAFF_UNIT;
        out.push_back(d);
      }
    }
    return out;
  }
  DatabaseModel::VehicleDetails UnitVehicle() const {
    auto all = UnitVehicles();
    // ADD_FAILURE marks the test as failed but doesn't stop it, so a default vehicle is returned
    // for the caller to go on with.
    if (all.empty()) ADD_FAILURE() << "no vehicle of unit 1";
    return all.empty() ? DatabaseModel::VehicleDetails{} : all.front();
  }
  DirectChat OpenChatAbout(const DatabaseModel::VehicleDetails& vehicle) {
    std::optional<DirectChat> got;
    // No error callback is passed, so a failed request shows up as a wait that never succeeds. The
    // current chat is then left empty and a default chat is returned.
    chat->GetChat(vehicle.id, [&](const DirectChat& c) { got = c; });
    EXPECT_TRUE(Pump([&] { return got.has_value(); }));
    chat->currentChat = got;
    return got.value_or(DirectChat{});
  }
  // Outcome of one send: done is set by either callback, message only on success and error only on
  // failure.
  struct Sent {
    bool done = false;
    std::optional<DatabaseModel::DirectChatMessage> message;
    std::string error;
  };
  Sent Send(const std::string& text) {
    Sent s;
    chat->SendChatMessage(
        [&](const DatabaseModel::DirectChatMessage& m) {
          s.message = m;
          s.done = true;
        },
        text,
        [&](const std::string& e) {
          s.error = e;
          s.done = true;
        });
    EXPECT_TRUE(Pump([&] { return s.done; }));
    return s;
  }
  // An empty result can mean an empty chat or a failure; pass error to tell them apart, as it is
  // written only by the failure callback.
  std::vector<DatabaseModel::DirectChatMessage> Messages(std::string* error = nullptr) {
    bool done = false;
    std::vector<DatabaseModel::DirectChatMessage> out;
    chat->GetMessages(
        [&](const DatabaseModel::DirectMessagesList& l) {
          out = l.messages;
          done = true;
        },
        [&](const std::string& e) {
          if (error) *error = e;
          done = true;
        });
    EXPECT_TRUE(Pump([&] { return done; }));
    return out;
  }
  // Drops the error text, so a failed request looks the same as having no chats.
  std::vector<DirectChat> Chats() {
    bool done = false;
    std::vector<DirectChat> out;
    chat->GetChats(
        [&](const DatabaseModel::DirectChatsList& l) {
          out = l.chats;
          done = true;
        },
        [&](const std::string&) { done = true; });
    EXPECT_TRUE(Pump([&] { return done; }));
    return out;
  }
  size_t Requests(const std::string& endpoint) const {
    size_t n = 0;
    // Adds 1 for each logged request whose endpoint matches exactly, as the comparison converts to
    // 0 or 1.
    for (const auto& r : harness->sim()->Log()) n += r.endpoint == endpoint;
    return n;
  }
  std::string Translate(const char* key) { return harness->app()->GetLocalizationManager()->GetValue(key); }

  std::unique_ptr<AppHarness> harness;
  // Plain pointers to managers reached through the harness's app; this class doesn't delete them.
  AccountManager* accounts = nullptr;
  DirectChatManager* chat = nullptr;
};

}  // namespace varko::chat_test
