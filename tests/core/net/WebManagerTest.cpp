#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/net/WebManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"

using namespace varko;

namespace {

class WebManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = test::AppHarness::StartFixture(true);
    ASSERT_NE(harness, nullptr);
    web = harness->app()->GetWebManager();
  }
  std::string Run(const std::string& url, const WebParameters& parameters, const std::string& method) {
    std::optional<std::string> result;
    web->Request(url, parameters, [&](std::string text) { result = std::move(text); }, method);
    EXPECT_TRUE(harness->RunUntil([&] { return result.has_value(); }));
    return result.value_or("");
  }
  std::unique_ptr<test::AppHarness> harness;
  WebManager* web = nullptr;
};

TEST_F(WebManagerTest, GetAppendsThePairsUnescapedAndGivesTheBody) {
  std::string body = Run(harness->sim()->Url("status.localhost", "/online.html"), {{"a", "1"}, {"b", "c%20d"}}, "GET");
  EXPECT_NE(body.find("<title>online</title>"), std::string::npos);
  auto log = harness->sim()->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().method, "GET");
  EXPECT_EQ(log.back().query, (operator_sim::SimFields{{"a", "1"}, {"b", "c d"}}));
  EXPECT_EQ(log.back().target, "/online.html?a=1&b=c%20d");
}

TEST_F(WebManagerTest, OtherMethodsPostAMultipartForm) {
  Run(harness->sim()->Url("api.localhost", "/app_api/Vehicle/checkConnection"), {{"user_id", "7"}, {"country", "BR"}},
      "POST");
  auto log = harness->sim()->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().method, "POST");
  EXPECT_EQ(log.back().form, (operator_sim::SimFields{{"user_id", "7"}, {"country", "BR"}}));
}

TEST_F(WebManagerTest, ErrorsAndTimeOutsAreWorded) {
  EXPECT_EQ(Run(harness->sim()->Url("status.localhost", "/missing.html"), {}, "GET"), "error: HTTP/1.1 404 Not Found");
  web->timeout = 1;
  harness->sim()->Script("status.localhost/online.html", {operator_sim::ScriptedReply::Delay(4000)});
  EXPECT_EQ(Run(harness->sim()->Url("status.localhost", "/online.html"), {}, "GET"), "timeOut");
}

TEST_F(WebManagerTest, OnlyHttpsTelMailtoAndMarketLinksAreOpened) {
  struct Case {
    std::string address;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://store.example/store/apps/details?id=com.example", true},
      {"HTTPS://example.com", true},
      {"tel:+5511999999999", true},
      {"mailto:help@example.com", true},
      {"market://details?id=com.example", true},
      {"http://example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://x#Intent;end", false},
      {"https:", false},
      {"https://exa mple.com", false},
      {"tel:", false},
      {"", false},
      {"no-scheme", false},
  };
  auto& device = harness->device();
  // The desktop's opener sees only what the gate let through, from either entry.
  std::vector<std::string> desktop;
  device.opener = [&desktop](const std::string& a) {
    desktop.push_back(a);
    return true;
  };
  for (const Case& c : cases) {
    for (bool throughActivity : {false, true}) {
      device.openedUrls.clear();
      desktop.clear();
      const bool opened = throughActivity ? AndroidUtils::OpenURL(harness->runtime(), c.address) : web->OpenUrl(c.address);
      EXPECT_EQ(opened, c.opened) << c.address;
      EXPECT_EQ(device.openedUrls.size(), c.opened ? 1u : 0u) << c.address;
      EXPECT_EQ(desktop, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.address;
    }
  }
  device.opener = nullptr;
}

// A link that no program takes (no browser, no messaging app), or that the gate refuses, is not
// dropped in silence: the user reads why in a toast.
TEST_F(WebManagerTest, ALinkThatCannotOpenTellsTheUser) {
  auto& device = harness->device();
  auto& toasts = UiSystem::Of(harness->runtime()).toasts();
  const std::string told = harness->app()->GetLocalizationManager()->GetValue(AndroidUtils::LINK_NOT_OPENED_KEY);
  struct Case {
    const char* address;
    bool handlers;
    bool opened;
  };
  for (const Case& c : {Case{"https://example.com/page", true, true}, Case{"https://example.com/page", false, false},
                        Case{"tel:+5511999999999", false, false}, Case{"http://example.com", true, false}}) {
    device.linkHandlers = c.handlers;
    toasts.ClearHistory();
    EXPECT_EQ(AndroidUtils::OpenURL(harness->runtime(), c.address), c.opened) << c.address;
    if (c.opened) {
      EXPECT_TRUE(toasts.shown().empty()) << c.address;
    } else {
      ASSERT_EQ(toasts.shown().size(), 1u) << c.address;
      EXPECT_EQ(toasts.shown().front().text, told);
    }
  }
  device.linkHandlers = true;
  // A desktop opener that fails (xdg-open finds no program) counts the same.
  device.opener = [](const std::string&) { return false; };
  toasts.ClearHistory();
  EXPECT_FALSE(AndroidUtils::OpenURL(harness->runtime(), "mailto:help@example.com"));
  EXPECT_EQ(toasts.shown().size(), 1u);
  device.opener = nullptr;
}

}  // namespace
