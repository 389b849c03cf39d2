#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/net/VehicleManager.h"
#include "core/text/LocalizationManager.h"
#include "tests/core/net/DownloadFixture.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;
using operator_sim::SimFields;

class VehicleManagerCallsTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    vehicles = harness->app()->GetVehicleManager();
    ASSERT_NE(vehicles, nullptr);
    vehicles->SetIdentitySource([] { return VehicleCallIdentity{42, "uid-1", "Pixel 7", "Ana's phone"}; });
    harness->RunUntil([this] { return harness->http().InFlight() == 0; });
    harness->sim()->Reset();
  }
  bool Wait(const std::function<bool()>& done) { return Pump(done); }
  // The form of the one request the simulator received for `endpoint`.
  SimFields FormOf(const std::string& endpoint) const {
    std::vector<SimFields> forms;
    for (const auto& r : harness->sim()->Log()) {
      if (r.endpoint == endpoint) forms.push_back(r.form);
    }
    EXPECT_EQ(forms.size(), 1u) << endpoint;
    return forms.empty() ? SimFields{} : forms.front();
  }

  VehicleManager* vehicles = nullptr;
};

struct Feedback {
  std::optional<bool> success;
  std::string message;
  std::optional<std::string> error;
  bool Answered() const { return success.has_value() || error.has_value(); }
};

struct CallCase {
  const char* name;
  const char* endpoint;
  bool peru;
  std::function<void(VehicleManager&, Feedback&)> call;
  SimFields form;
};
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class VehicleManagerCallFieldsTest : public VehicleManagerCallsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(VehicleManagerCallFieldsTest, SendsTheFieldsInOrderAndReadsTheFeedback) {
  const CallCase& c = GetParam();
  // The vehicle calls' language follows the country that the account manager holds.
  auto* accounts = harness->app()->Get<AccountsContract>();
  ASSERT_NE(accounts, nullptr);
  accounts->SetCountryCode(c.peru ? DatabaseModel::CountryCode::PE : DatabaseModel::CountryCode::BR);
  Feedback f;
  c.call(*vehicles, f);
  ASSERT_TRUE(Wait([&] { return f.Answered(); }));
  EXPECT_EQ(f.success, std::optional<bool>(true)) << f.error.value_or("");
  EXPECT_EQ(FormOf(c.endpoint), c.form);
}

VehicleManager::OnFeedback Into(Feedback& f) {
  return [&f](bool success, const std::string& message) {
    f.success = success;
    f.message = message;
  };
}
VehicleManager::OnError ErrorInto(Feedback& f) {
  return [&f](const std::string& message) { f.error = message; };
}

INSTANTIATE_TEST_SUITE_P(
    Calls, VehicleManagerCallFieldsTest,
    ::testing::Values(
        CallCase{"ReportAbuseBrazil", "Vehicle/reportAbuse", false,
                 [](VehicleManager& v, Feedback& f) {
                   v.reportAbuse(1001, "preço falso; a=b", true, Into(f), ErrorInto(f));
                 },
                 {{"user_id", "42"}, {"vehicle_id", "1001"}, {"description", "preço falso; a=b"},
                  {"block_user", "1"}, {"language", "pt_br"}}},
        CallCase{"ReportAbusePeru", "Vehicle/reportAbuse", true,
                 [](VehicleManager& v, Feedback& f) { v.reportAbuse(1001, "spam", false, Into(f), ErrorInto(f)); },
                 {{"user_id", "42"}, {"vehicle_id", "1001"}, {"description", "spam"}, {"block_user", "0"},
                  {"language", "es_pe"}}},
        CallCase{"SaleContractAcceptedByBuyer", "Vehicle/setSaleContractAccepted", true,
                 [](VehicleManager& v, Feedback& f) {
                   v.setSaleContractAccepted(1001, "selfie_42.jpg", Into(f), ErrorInto(f), true);
                 },
                 {{"user_id", "42"}, {"user_is_buyer", "1"}, {"device_uid", "uid-1"}, {"device_model", "Pixel 7"},
                  {"device_name", "Ana's phone"}, {"vehicle_id", "1001"}, {"image_filename", "selfie_42.jpg"},
                  {"language", "es_pe"}}},
        CallCase{"WithdrawalTermAcceptedBySeller", "Vehicle/setWithdrawalTermAccepted", false,
                 [](VehicleManager& v, Feedback& f) {
                   v.setWithdrawalTermAccepted(1001, "selfie.jpg", Into(f), ErrorInto(f));
                 },
                 {{"user_id", "42"}, {"user_is_buyer", "0"}, {"device_uid", "uid-1"}, {"device_model", "Pixel 7"},
                  {"device_name", "Ana's phone"}, {"vehicle_id", "1001"}, {"image_filename", "selfie.jpg"},
                  {"language", "pt_br"}}},
        CallCase{"SaleContractRefused", "Vehicle/setSaleContractRefused", false,
                 [](VehicleManager& v, Feedback& f) { v.setSaleContractRefused(1001, Into(f), ErrorInto(f), true); },
                 {{"user_id", "42"}, {"user_is_buyer", "1"}, {"vehicle_id", "1001"}}},
        CallCase{"WithdrawalTermRefused", "Vehicle/setWithdrawalTermRefused", false,
                 [](VehicleManager& v, Feedback& f) { v.setWithdrawalTermRefused(1001, Into(f), ErrorInto(f)); },
                 {{"user_id", "42"}, {"user_is_buyer", "0"}, {"vehicle_id", "1001"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
  const char* name;
  const char* endpoint;
  ScriptedReply reply;
  // What the caller hears: a success flag with its message, or an error text.
  std::optional<bool> success;
  std::optional<std::string> error;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class VehicleManagerFeedbackReplyTest : public VehicleManagerCallsTest,
                                        public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(VehicleManagerFeedbackReplyTest, FailuresReachTheCallerOnceWithTheStandardTexts) {
  const ReplyCase& c = GetParam();
  harness->sim()->Script(c.endpoint, {c.reply});
  Feedback f;
  int calls = 0;
  auto count = [&](Feedback& into) {
    return std::pair{VehicleManager::OnFeedback([&](bool s, const std::string& m) {
                       ++calls;
                       Into(into)(s, m);
                     }),
                     VehicleManager::OnError([&](const std::string& m) {
                       ++calls;
                       into.error = m;
                     })};
  };
  auto [onResponse, onError] = count(f);
  if (std::string(c.endpoint) == "Vehicle/reportAbuse") {
    vehicles->reportAbuse(1001, "x", false, onResponse, onError);
  } else {
    vehicles->setSaleContractRefused(1001, onResponse, onError);
  }
  ASSERT_TRUE(Wait([&] { return f.Answered(); }));
  harness->Frame(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.success, c.success);
  const std::string expectedError = !c.error                   ? std::string()
                                    : *c.error == "connection" ? ContentManager::GetStandardConnectionErrorMessage(harness->runtime())
                                                               : ContentManager::GetStandardServerErrorMessage(harness->runtime());
  EXPECT_EQ(f.error.value_or(""), expectedError);
  EXPECT_EQ(harness->sim()->Log().size(), 1u) << "no retry";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, VehicleManagerFeedbackReplyTest,
    ::testing::Values(
        ReplyCase{"Refused", "Vehicle/setSaleContractRefused",
                  ScriptedReply::Record({{"success", false}, {"message", "already answered"}}), false, std::nullopt},
        ReplyCase{"Empty", "Vehicle/reportAbuse", ScriptedReply::Empty(), std::nullopt, "server"},
        ReplyCase{"Status500", "Vehicle/reportAbuse", ScriptedReply::Status(500, "boom"), std::nullopt, "server"},
        ReplyCase{"TimeOutMarker", "Vehicle/reportAbuse", ScriptedReply::Raw("timeOut"), std::nullopt, "connection"},
        ReplyCase{"Garbage", "Vehicle/setSaleContractRefused", ScriptedReply::Garbage(), std::nullopt, "connection"},
        ReplyCase{"FalseIsNotFeedback", "Vehicle/reportAbuse", ScriptedReply::Marker("false"), std::nullopt,
                  "connection"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleManagerCallsTest, ContractInfoReadsTheRecordOrNothingFound) {
  std::optional<bool> found;
  std::optional<DatabaseModel::VehicleSaleContract> contract;
  std::optional<std::string> error;
  auto ask = [&](int vehicleId) {
    found.reset();
    error.reset();
    vehicles->getSaleContractInfo(
        vehicleId,
        [&](bool f, std::optional<DatabaseModel::VehicleSaleContract> c) {
          found = f;
          contract = std::move(c);
        },
        [&](const std::string& m) { error = m; });
    EXPECT_TRUE(Wait([&] { return found.has_value() || error.has_value(); }));
  };
  ask(1001);
  EXPECT_EQ(found, std::optional<bool>(true));
  ASSERT_TRUE(contract.has_value());
  EXPECT_EQ(contract->vehicle_id, 1001);
  EXPECT_FALSE(contract->contract_url.empty());

  harness->sim()->Script("Vehicle/getSaleContractInfo", {ScriptedReply::Marker("false")});
  ask(1001);
  EXPECT_EQ(found, std::optional<bool>(false));
  EXPECT_FALSE(contract.has_value());

  harness->sim()->Script("Vehicle/getSaleContractInfo", {ScriptedReply::Raw("not a record")});
  ask(1001);
  EXPECT_EQ(found, std::optional<bool>(false));

  harness->sim()->Script("Vehicle/getSaleContractInfo", {ScriptedReply::Empty()});
  ask(1001);
  EXPECT_FALSE(found.has_value());
  EXPECT_EQ(error, ContentManager::GetStandardServerErrorMessage(harness->runtime()));

  for (const auto& r : harness->sim()->Log()) EXPECT_EQ(r.form, (SimFields{{"vehicle_id", "1001"}}));
}

TEST_F(VehicleManagerCallsTest, WithdrawalTermInfoReadsItsRecord) {
  std::optional<DatabaseModel::VehicleWithdrawalTerm> term;
  bool answered = false;
  vehicles->getWithdrawalTermInfo(
      1002,
      [&](bool, std::optional<DatabaseModel::VehicleWithdrawalTerm> t) {
        answered = true;
        term = std::move(t);
      },
      {});
  ASSERT_TRUE(Wait([&] { return answered; }));
  ASSERT_TRUE(term.has_value());
  EXPECT_EQ(term->vehicle_id, 1002);
  EXPECT_EQ(FormOf("Vehicle/getWithdrawalTermInfo"), (SimFields{{"vehicle_id", "1002"}}));
}

struct NotificationCase {
  const char* name;
  std::optional<ScriptedReply> reply;
  bool sale;
  std::optional<std::string> url;    // heard by the success callback
  std::optional<std::string> error;  // heard by the error callback
};
void PrintTo(const NotificationCase& c, std::ostream* os) { *os << c.name; }

class VehicleManagerNotificationTest : public VehicleManagerCallsTest,
                                       public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(VehicleManagerNotificationTest, TheDocumentAddressOrTheReplyText) {
  const NotificationCase& c = GetParam();
  const std::string endpoint =
      c.sale ? "Vehicle/GetSaleContractForNotification" : "Vehicle/GetWithdrawalTermForNotification";
  if (c.reply) harness->sim()->Script(endpoint, {*c.reply});
  std::optional<std::string> url, error;
  auto onUrl = [&](const std::string& u) { url = u; };
  auto onError = [&](const std::string& e) { error = e; };
  if (c.sale) {
    vehicles->GetSaleContractForNotification(1001, 77, onUrl, onError);
  } else {
    vehicles->GetWithdrawalTermForNotification(1001, 77, onUrl, onError);
  }
  ASSERT_TRUE(Wait([&] { return url || error; }));
  EXPECT_EQ(url, c.url);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(FormOf(endpoint), (SimFields{{"vehicle_id", "1001"}, {"notification_id", "77"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, VehicleManagerNotificationTest,
    ::testing::Values(
        NotificationCase{"SaleServed", std::nullopt, true, "https://contract.localhost/sale/1001.pdf", std::nullopt},
        NotificationCase{"WithdrawalServed", std::nullopt, false, "https://contract.localhost/withdrawal/1001.pdf",
                         std::nullopt},
        NotificationCase{"NoSuccessGivesItsMessage",
                         ScriptedReply::Record({{"success", false}, {"message", "expired"}, {"url", ""}}), true,
                         std::nullopt, "expired"},
        NotificationCase{"NotJsonGivesTheReplyText", ScriptedReply::Raw("<html>oops</html>"), false, std::nullopt,
                         "<html>oops</html>"},
        NotificationCase{"TimeOutGivesTheMarker", ScriptedReply::Raw("timeOut"), true, std::nullopt, "timeOut"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleManagerCallsTest, AbsentCallbacksAreSkipped) {
  harness->sim()->Script("Vehicle/GetSaleContractForNotification", {ScriptedReply::Garbage()});
  vehicles->reportAbuse(1001, "x", false, {}, {});
  vehicles->GetSaleContractForNotification(1001, 1, {});
  vehicles->getSaleContractInfo(1001, {}, {});
  ASSERT_TRUE(Wait([&] { return harness->sim()->Log().size() == 3 && harness->http().InFlight() == 0; }));
  harness->Frame(3);
}

}  // namespace
}  // namespace varko::test
