#include <gtest/gtest.h>

#include "core/app/AppManager.h"
#include "core/net/InternetManager.h"
#include "core/net/NetUtility.h"
#include "tests/support/AppHarness.h"

using namespace varko;

namespace {

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = test::AppHarness::StartFixture(true);
    ASSERT_NE(harness, nullptr);
  }
  std::string Url(const std::string& path) { return harness->sim()->Url("status.localhost", path); }
  std::unique_ptr<test::AppHarness> harness;
};

TEST_F(ProbeTest, HtmlPrefixIsEightyCharactersPaddedWithNul) {
  std::string html = NetUtility::GetHtmlFromUri(harness->runtime(), Url("/online.html"));
  ASSERT_EQ(html.size(), NetUtility::HTML_PREFIX_LENGTH);
  EXPECT_TRUE(html.starts_with("<html><head><title>online</title>"));
  std::string page = "<html><head><title>online</title></head><body>online</body></html>";
  EXPECT_EQ(html.substr(0, page.size()), page);
  EXPECT_EQ(html.find_first_not_of('\0', page.size()), std::string::npos);
}

TEST_F(ProbeTest, ErrorStatusesAndUnreachableHostsGiveEmptyText) {
  EXPECT_EQ(NetUtility::GetHtmlFromUri(harness->runtime(), Url("/missing.html")), "");
  harness->sim()->Script("status.localhost/online.html", {operator_sim::ScriptedReply::Status(500, "down")});
  EXPECT_EQ(NetUtility::GetHtmlFromUri(harness->runtime(), Url("/online.html")), "");
  harness->sim()->Script("status.localhost/online.html", {operator_sim::ScriptedReply::Drop()});
  EXPECT_EQ(NetUtility::GetHtmlFromUri(harness->runtime(), Url("/online.html")), "");
}

TEST_F(ProbeTest, HasConnectionNeedsReachabilityAndTheMarker) {
  EXPECT_TRUE(NetUtility::HasConnection(harness->runtime()));
  EXPECT_TRUE(NetUtility::HasConnectionWithUrl(harness->runtime(), Url("/online.html")));
  EXPECT_FALSE(NetUtility::HasConnectionWithUrl(harness->runtime(), Url("/ip.html")));
  harness->device().networkReachable = false;
  EXPECT_FALSE(NetUtility::HasConnection(harness->runtime()));
}

TEST_F(ProbeTest, PublicAddressIsTheTextAfterTheColon) {
  std::string address = "unset";
  NetUtility::GetPublicIpAddress(harness->runtime(), [&](std::string a) { address = std::move(a); });
  ASSERT_TRUE(harness->RunUntil([&] { return address != "unset"; }));
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_EQ(NetUtility::ParsePublicIpAddress("<p>no colon</p>"), "");
}

TEST_F(ProbeTest, CheckStatusPingsTheConfiguredAddress) {
  InternetManager* internet = harness->app()->GetInternetManager();
  auto& device = harness->device();
  EXPECT_EQ(internet->CheckStatus(), InternetManager::InternetStatus::Available);
  EXPECT_EQ(device.calls.back(), "Ping:" + harness->context().config.GetString("net.pingAddress") + ":500");
  device.pingAnswers = false;
  EXPECT_EQ(internet->CheckStatus(), InternetManager::InternetStatus::NotAvailable);
  device.networkReachable = false;
  device.calls.clear();
  EXPECT_EQ(internet->CheckStatus(), InternetManager::InternetStatus::NotAvailable);
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(ProbeTest, StatusPageFeedbackFollowsTheRequest) {
  struct Case {
    std::string name;
    std::vector<operator_sim::ScriptedReply> replies;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"answer", {}, true},
      {"server error", {operator_sim::ScriptedReply::Status(503, "busy")}, false},
      // libcurl tries a dropped reused connection once more on a fresh one.
      {"reset", {operator_sim::ScriptedReply::Drop(), operator_sim::ScriptedReply::Drop()}, false},
      {"time-out after 5 s", {operator_sim::ScriptedReply::Delay(7000)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness->sim()->Script("status.localhost/online.html", c.replies);
    std::optional<bool> result;
    InternetManager::HasConnection(harness->runtime(), [&](bool ok) { result = ok; });
    ASSERT_TRUE(harness->RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, c.expected);
  }
}

TEST(NetUtilityTest, UrlParametersSplitOnQuestionMarkAndAmpersand) {
  struct Case {
    std::string url;
    UrlParameters expected;
  };
  const std::vector<Case> cases = {
      {"https://h/p?a=1&flag", {{"https://h/p", ""}, {"a", "1"}, {"flag", ""}}},
      {"x?&&a=%20b%2B&", {{"x", ""}, {"a", " b+"}}},
      {"?a=1=2&a=3&b==4", {{"a", "1"}, {"b", ""}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NetUtility::GetUrlParameters(c.url), c.expected) << c.url;
  EXPECT_EQ(NetUtility::GetUrlParameter("a", "https://h/p?a=1&flag"), "1");
  EXPECT_EQ(NetUtility::GetUrlParameter("flag", "https://h/p?a=1&flag"), "");
  EXPECT_EQ(NetUtility::GetUrlParameter("zz", "https://h/p?a=1"), std::nullopt);
}

}  // namespace
