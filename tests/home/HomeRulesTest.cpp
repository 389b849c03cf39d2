#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/ui/ListUtils.h"
#include "home/HomeView.h"
#include "home/NotificationContent.h"
#include "home/lists/VehicleCellFormat.h"

namespace varko::test {
namespace {

DatabaseModel::ObjectList Ids(int count) {
  DatabaseModel::ObjectList ids;
  for (int i = 1; i <= count; ++i) ids.values.push_back({i, ""});
  ids.MakeInt();
  return ids;
}

TEST(HomeFeedRules, PagesAreTheFirstTwentyPendingIdsRemovedWhole) {
  struct Case {
    int ids;
    std::vector<size_t> pages;
  };
  for (const Case& c : std::vector<Case>{{7, {7}}, {45, {20, 20, 5}}, {20, {20}}, {0, {}}, {64, {20, 20, 20, 4}}}) {
    SCOPED_TRACE(c.ids);
    auto ids = Ids(c.ids);
    std::vector<size_t> sizes;
    std::vector<int> taken;
    while (!ids.int_values.empty()) {
      auto page = HomeView::TakePage(ids);
      sizes.push_back(page.int_values.size());
      taken.insert(taken.end(), page.int_values.begin(), page.int_values.end());
    }
    EXPECT_EQ(sizes, c.pages);
    std::vector<int> all(static_cast<size_t>(c.ids));
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(taken, all) << "every id once, in order";
  }
}

TEST(HomeFeedRules, NextPageOnlyPastNinetyPercentWhenIdle) {
  auto ids = Ids(45);
  (void)HomeView::TakePage(ids);  // 25 pending, 45 listed
  struct Case {
    float position;
    bool loading;
    size_t loaded;
    bool asks;
  };
  for (const Case& c : std::vector<Case>{{0.9f, false, 20, true},
                                         {1.0f, false, 20, true},
                                         {0.89f, false, 20, false},
                                         {0.95f, true, 20, false},
                                         {0.95f, false, 45, false}}) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(HomeView::ShouldLoadMore(c.position, c.loading, ids, c.loaded), c.asks);
  }
  auto done = Ids(7);
  (void)HomeView::TakePage(done);
  EXPECT_FALSE(HomeView::ShouldLoadMore(1, false, done, 0)) << "no ids left";
}

TEST(HomeFeedRules, BackToTopKeepsItsStateBetweenTenAndFifteenPercent) {
  struct Case {
    float position;
    bool shownBefore;
    bool shownAfter;
  };
  for (const Case& c : std::vector<Case>{{0.12f, false, false},
                                         {0.12f, true, true},
                                         {0.09f, false, true},
                                         {0.16f, true, false},
                                         {0.15f, true, true},
                                         {0.1f, false, false},
                                         {0.5f, false, false}}) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(HomeView::BackToTopShown(c.position, c.shownBefore), c.shownAfter);
  }
}

TEST(HomeFeedRules, ListedIdsLoseDuplicatesAndIdsThatCannotBeVehicles) {
  DatabaseModel::ObjectList ids;
  for (int id : {1005, -3, 1002, 1005, 0, 1002, 1009}) ids.values.push_back({id, ""});
  HomeView::CleanIds(ids);
  ids.MakeInt();
  EXPECT_EQ(ids.int_values, (std::vector<int>{1005, 1002, 1009}));
}

TEST(HomeFeedRules, ShuffleFollowsTheSeededSource) {
  auto a = Ids(30).int_values, b = a;
  std::mt19937 first(7), second(7);
  IListExtensions::Shuffle(a, first);
  IListExtensions::Shuffle(b, second);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Ids(30).int_values);
}

// A price out of range reads as 0, and "R$ 0" once showed on the cell: nothing is shown instead.
TEST(VehicleCellTexts, APriceAbsentOrOutOfRangeShowsNothing) {
  EXPECT_EQ(VehicleCellFormat::PriceText(nullptr, 0), "");
  EXPECT_EQ(VehicleCellFormat::PriceText(nullptr, -5), "");
  EXPECT_EQ(VehicleCellFormat::PriceText(nullptr, 45900), "45900");
}

TEST(HomeGreeting, FirstWordOfTheName) {
  EXPECT_EQ(HomeView::FirstName("Ana Clara Souza"), "Ana");
  EXPECT_EQ(HomeView::FirstName("Ana"), "Ana");
  EXPECT_EQ(HomeView::FirstName(" Ana"), "");
  EXPECT_EQ(HomeView::FirstName(""), "");
}

TEST(VehicleCellTexts, MileageModelExtraAndBadge) {
  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"45000", "45.000 KM"}, {"900", "900 KM"}, {"1234567", "1234.567 KM"}, {"", ""}, {"1000", "1.000 KM"},
           {"999999999", "999999.999 KM"}, {"1000000000", ""}, {"99999999999999999999999", ""}})
    EXPECT_EQ(VehicleCellFormat::MileageText(in), out) << in;

  DatabaseModel::VehicleCellDetails d;
  d.nome_modelo = "Onix";
  d.versao = "LT 1.0";
  d.nome_versao = "Premier free text";
  d.versao_id = 3;
  EXPECT_EQ(VehicleCellFormat::ModelText(d), "Onix LT 1.0");
  d.versao_id = 1;
  EXPECT_EQ(VehicleCellFormat::ModelText(d), "Onix Premier free text");

  d.ano_fabricacao = 2020;
  d.ano_modelo = 2021;
  EXPECT_EQ(VehicleCellFormat::ExtraText(d), "2020/2021");
  d.motor = "1.0 Turbo";
  d.cambio = "Manual";
  EXPECT_EQ(VehicleCellFormat::ExtraText(d), "1.0 Turbo - 2020/2021  -  Manual");

  struct Price {
    int valor, fipe;
    bool badge;
  };
  for (const Price& p : std::vector<Price>{{50000, 0, false}, {50000, 52000, true}, {50000, 50000, false}}) {
    d.valor = p.valor;
    d.valor_fipe = p.fipe;
    EXPECT_EQ(VehicleCellFormat::BelowTablePrice(d), p.badge) << p.fipe;
  }
}

TEST(NotificationCardContent, NumbersAsNumbersOrTextsAndContentThatCannotShow) {
  const nlohmann::json content = {{"action", "1"}, {"vehicleId", 1002}, {"userId", 3.0}, {"registerId", "x12"},
                                  {"requestId", 1.5}};
  EXPECT_EQ(NotificationContent::Int(content, "action"), 1);
  EXPECT_EQ(NotificationContent::Int(content, "vehicleId"), 1002);
  EXPECT_EQ(NotificationContent::Int(content, "userId"), 3);
  EXPECT_EQ(NotificationContent::Int(content, "registerId"), std::nullopt);
  EXPECT_EQ(NotificationContent::Int(content, "requestId"), std::nullopt);
  EXPECT_EQ(NotificationContent::Int(content, "missing"), std::nullopt);

  const std::string texts = R"({"title":"T","mainText":"M","confirmButtonText":"ok","action":2})";
  auto card = NotificationContent::Read({{"id", "17"}, {"content", texts}});
  ASSERT_TRUE(card);
  EXPECT_EQ(card->id, 17);
  EXPECT_EQ(card->title, "T");
  EXPECT_EQ(card->confirmButtonText, "ok");
  EXPECT_EQ(NotificationContent::Int(card->content, "action"), 2);

  for (const nlohmann::json& bad : std::vector<nlohmann::json>{
           {{"id", 1}, {"content", "not json"}},
           {{"id", 1}, {"content", "[1,2]"}},
           {{"id", 1}, {"content", R"({"title":"T","mainText":"M"})"}},
           {{"id", 1}, {"content", R"({"title":1,"mainText":"M","confirmButtonText":"ok"})"}},
           {{"id", 1}},
           nlohmann::json("text")})
    EXPECT_FALSE(NotificationContent::Read(bad)) << bad.dump();
}

}  // namespace
}  // namespace varko::test
