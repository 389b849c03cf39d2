/*
 * Runs the whole program in-process against the operator simulator and lets a test act on it and
 * read back what the user or the server saw. Boot creates the harness that the other methods work
 * through, so it comes first; StartAtHome then loads the scene and waits until Home has stopped
 * loading. HTTP replies are awaited with Pump, pushes with Wait. Checks read the visible texts,
 * the toasts or the simulator's request log.
 */
#pragma once

// The push, link and profile tests' fixture: the real program against the simulator in-process,
// with stand-ins for the document screen and the camera (their areas provide the real ones).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "accounts/AccountManager.h"
#include "accounts/NotificationManager.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "main/AppHost.h"
#include "main/Driver.h"
#include "platform/deeplink/DeepLinkClient.h"
#include "platform/push/PushClient.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"

namespace varko::push_test {

using nlohmann::json;
using test::AppHarness;

// The document screen as the flows use it: records the document and lets the test answer.
struct FakeDocumentScreen : DocumentScreenContract {
  struct Read {
    std::string url;
    std::function<void()> onAccept, onDecline;
    bool needPicture = false;
    int pictureId = 0;
    bool acceptAtOnce = false;
  };
  std::vector<Read> reads;
  std::string pictureName = "selfie-test.jpg";
  ContractAnswer ReadFile(const std::string& url, std::function<void()> onAccept, std::function<void()> onDecline,
                          bool needPicture, int pictureId, bool acceptAtOnce) override {
    // Neither callback runs here, not even when acceptAtOnce is true; the test calls the stored
    // one at the moment the user should answer.
    reads.push_back({url, std::move(onAccept), std::move(onDecline), needPicture, pictureId, acceptAtOnce});
    return ContractAnswer::Accepted;
  }
  std::string PictureName() const override { return pictureName; }
};

class PushFixture : public ::testing::Test {
 protected:
  // Creates the harness without starting the scene, which leaves room for preparation before
  // StartAtHome. On a second call the new harness is built before the assignment destroys the old
  // one.
  void Boot(std::filesystem::path persistent = {}) {
    AppHarness::Options o;
    o.startSimulator = true;
    o.persistentRoot = persistent;
    harness = std::make_unique<AppHarness>(o);
  }
  void StartAtHome() {
    ASSERT_TRUE(harness->Start("Main"));
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !harness->navigator()->IsLoading(); }));
  }
  bool Pump(const std::function<bool()>& predicate) { return harness->RunUntilNetworked(predicate); }
  // Frames without moving the clock, for what arrives from the push client's own thread.
  bool Wait(const std::function<bool()>& predicate, int ms = 10000) {
    // The bound is real time, because the program's clock stands still here. The predicate is
    // tested after each frame, so it sees that frame's work; with ms at 0 it is not tested at all
    // and the result is false.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      harness->Frame();
      if (predicate()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  void Settle() { Pump([this] { return harness->http().InFlight() == 0; }); }
  AccountManager* Accounts() { return harness->app()->Manager<AccountManager>(); }
  NotificationManager* Notifications() { return harness->app()->Manager<NotificationManager>(); }
  void SignIn(const std::string& email, const std::string& password) {
    bool done = false;
    // Both callbacks set the same flag: it only means that an answer came. HasUser below decides
    // whether it was a success.
    Accounts()->CheckLogin(email, password, [&](const std::string&) { done = true; }, [&](const std::string&) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
    Settle();
    ASSERT_TRUE(Accounts()->HasUser());
  }
  std::string Token() { return harness->sim()->Push().TokenOf(harness->device().info.uniqueId); }
  bool StreamOpen() { return harness->sim()->Push().OpenStreams() > 0; }
  void Push(const json& data, bool opened) {
    // A push needs a token to address and an open stream to travel on. A failed ASSERT leaves only
    // this helper, so the calling test runs on with the failure recorded.
    ASSERT_TRUE(Wait([&] { return !Token().empty() && StreamOpen(); }));
    harness->sim()->Push().Send(Token(), json{{"data", data}, {"opened", opened}});
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (auto& t : Driver::VisibleTexts(harness->runtime())) out.push_back(t.text);
    return out;
  }
  bool Shows(const std::string& text) {
    // Part of a longer label is enough here, while Toasted wants the whole text.
    for (const auto& t : Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Translate(const char* key) { return harness->app()->GetLocalizationManager()->GetValue(key); }
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const auto& t : UiSystem::Of(harness->runtime()).toasts().shown()) out.push_back(t.text);
    return out;
  }
  bool Toasted(const std::string& text) {
    for (const auto& t : Toasts())
      if (t == text) return true;
    return false;
  }
  size_t Requests(const std::string& endpoint) const {
    size_t n = 0;
    // Adds 0 or 1 per entry over the whole log, so a test about one step compares with a count
    // taken before it.
    for (const auto& r : harness->sim()->Log()) n += r.endpoint == endpoint;
    return n;
  }
  std::optional<operator_sim::SimRequest> LastRequest(const std::string& endpoint) const {
    std::optional<operator_sim::SimRequest> last;
    // No early exit: later matches overwrite earlier ones, and the result stays empty if the
    // endpoint was not asked.
    for (const auto& r : harness->sim()->Log())
      if (r.endpoint == endpoint) last = r;
    return last;
  }
  void ProvideDocumentScreen() { harness->app()->Provide<DocumentScreenContract>(documents); }

  std::unique_ptr<AppHarness> harness;
  FakeDocumentScreen documents;
};

}  // namespace varko::push_test
