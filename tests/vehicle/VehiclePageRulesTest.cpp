/*
 * Checks the text and paging rules of the vehicle page by calling static functions directly, with
 * no screen, network or fixture, so no test depends on another. Most tests walk a table of inputs
 * and expected results, and stream the input into the failure message because a failing row would
 * otherwise report only the shared line. The paging tests build their id lists with one helper,
 * which keeps the whole result and the part still to fetch in separate vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vehicle/page/VehiclePageText.h"
#include "vehicle/page/VehiclePaging.h"

namespace varko {
namespace {

TEST(VehiclePageText, YearLine) {
  struct Case { int manufacture, model; const char* shown; };
  // A year of 0 counts as unknown and takes the slash with it; with both unknown the line is
  // empty.
  for (const Case& c : std::vector<Case>{{2019, 2020, "2019/2020"}, {0, 2020, "2020"}, {2019, 0, "2019"}, {0, 0, ""}})
    EXPECT_EQ(VehiclePageText::YearText(c.manufacture, c.model), c.shown) << c.manufacture << "/" << c.model;
}

TEST(VehiclePageText, MileageHasOneSeparatorAndAlwaysItsUnit) {
  struct Case { const char* mileage; const char* shown; };
  // 1234567 is split once, before its last three digits, so grouping every three digits would fail
  // here. An empty mileage still gives " km", unlike the empty text for values out of range; the
  // last row exceeds 64 bits, so parsing must survive overflow.
  for (const Case& c : std::vector<Case>{{"", " km"}, {"0", "0 km"}, {"999", "999 km"}, {"1000", "1.000 km"},
                                         {"45210", "45.210 km"}, {"1234567", "1234.567 km"},
                                         // Past a billion kilometres: the field's empty value, the chip hidden.
                                         {"1000000000", ""}, {"99999999999999999999999", ""}})
    EXPECT_EQ(VehiclePageText::MileageText(c.mileage), c.shown) << c.mileage;
}

TEST(VehiclePageText, EngineModelAndDate) {
  EXPECT_EQ(VehiclePageText::EngineText("1.0 Turbo", "116"), "1.0 Turbo (116cv)");
  EXPECT_EQ(VehiclePageText::EngineText("1.6", ""), "1.6");
  // With this versao the line takes nome_versao in its place.
  DatabaseModel::VehicleDetails v;
  v.modelo = "Onix";
  v.versao = "Outra Versão";
  v.nome_versao = "LTZ 1.4";
  EXPECT_EQ(VehiclePageText::ModelText(v), "Onix LTZ 1.4");
  EXPECT_EQ(VehiclePageText::InspectionDate("2024-03-09"), "09/03/2024");
  // Text that is not exactly three parts joined by hyphens comes back unchanged.
  for (const char* odd : {"", "2024/03/09", "2024-03", "2024-03-09-1"})
    EXPECT_EQ(VehiclePageText::InspectionDate(odd), odd) << odd;
}

TEST(VehiclePageText, ExtraInformationIsCleanedToPlainText) {
  struct Case { const char* html; bool shown; const char* text; };
  // A paragraph's end breaks the line only between paragraphs, while each list item starts with a
  // break, hence the leading one before "Um". Script and style lose their content as well as their
  // tags, even when left unclosed. A "<" followed by a space is ordinary text.
  const std::vector<Case> cases = {
      {"", false, ""},
      {"<p><br></p>", false, ""},
      {"<p><br></p><p><br></p>", false, ""},
      {"<p>Único dono</p><p>Revisões em dia</p>", true, "Único dono\nRevisões em dia"},
      // The first characters are dropped only when they are a paragraph tag.
      {"Sem parágrafo", true, "Sem parágrafo"},
      {"<ul><li>Um</li><li>Dois</li></ul>", true, "\nUm\nDois"},
      {"<p><span style=\"color:red\">Pneus</span> <strong>novos</strong></p>", true, "Pneus novos"},
      {"<p>Motor&nbsp;2.0 &amp; câmbio &lt;b&gt; &quot;ok&quot;</p>", true, "Motor 2.0 & câmbio <b> \"ok\""},
      {"<p>A &#8212; B &#x263A;</p>", true, "A \xE2\x80\x94 B \xE2\x98\xBA"},
      {"<p>Ok<script>alert('x')</script> fim</p><style>p{color:red}</style>", true, "Ok fim"},
      {"<p>Aberto <b>sem fechar <i>nada", true, "Aberto sem fechar nada"},
      {"<p>Script aberto<script>var a = 1;", true, "Script aberto"},
      {"<p>Seta 5 < 7 e 8 > 2</p>", true, "Seta 5 < 7 e 8 > 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VehiclePageText::HasExtraInfo(c.html), c.shown) << c.html;
    // The text is compared only for rows that are shown; the empty text of hidden rows is a
    // filler.
    if (c.shown) {
      EXPECT_EQ(VehiclePageText::ExtraInfoText(c.html), c.text) << c.html;
    }
  }
}

TEST(VehiclePageText, ChatDescriptionAndFormat) {
  DatabaseModel::VehicleDetails v;
  v.id = 1005;
  v.unidade_id = 3;
  v.marca = "Fiat";
  v.modelo = "Argo";
  v.versao = "Drive 1.0";
  v.endereco_veiculo = "Campinas - SP";
  // The name part comes from the record itself, so this pins only what follows it: the address,
  // the id, and unidade_id 3 as "L3".
  EXPECT_EQ(VehiclePageText::ChatDescription(v), v.ExhibitionName() + " - Campinas - SP - ID: 1005 L3");
  EXPECT_EQ(VehiclePageText::Format("Olá {0}, sobre {1}", "Ana", "o carro"), "Olá Ana, sobre o carro");
  // A value that holds a placeholder is put in as it is.
  EXPECT_EQ(VehiclePageText::Format("{0} e {1}", "{1}", "x"), "{1} e x");
  // 0.1f widened to double is about 0.10000000149, so printing it with double precision would
  // fail.
  EXPECT_EQ(VehiclePageText::ShortestFloat(0.1f), "0.1");
  EXPECT_EQ(VehiclePageText::ShortestFloat(50000.f), "50000");
  EXPECT_EQ(VehiclePageText::ShortestFloat(89990.5f), "89990.5");
}

TEST(VehiclePaging, PreviousAndNextWrapAtBothEnds) {
  struct Case { int position; std::size_t count; int next, previous; };
  // Position -1 means no place in the list: next gives the first entry, previous the last. A count
  // of 0 gives 0 both ways, where a bare remainder would divide by zero.
  for (const Case& c : std::vector<Case>{{0, 1, 0, 0}, {0, 3, 1, 2}, {1, 3, 2, 0}, {2, 3, 0, 1}, {0, 0, 0, 0},
                                         {-1, 3, 0, 2}})
  {
    EXPECT_EQ(VehiclePaging::Next(c.position, c.count), c.next) << c.position << " of " << c.count;
    EXPECT_EQ(VehiclePaging::Previous(c.position, c.count), c.previous) << c.position << " of " << c.count;
  }
}

DatabaseModel::ObjectList Ids(int total, int pending) {
  DatabaseModel::ObjectList ids;
  for (int i = 0; i < total; ++i) ids.values.push_back({1001 + i, ""});
  // The pending ids are the tail of the result: Ids(45, 25) lists 1001 to 1045 and leaves 1021 to
  // 1045 to fetch.
  for (int i = total - pending; i < total; ++i) ids.int_values.push_back(1001 + i);
  return ids;
}

TEST(VehiclePaging, AFurtherPageIsAskedForWithinFiveOfTheEnd) {
  const auto ids = Ids(45, 25);  // 20 loaded, 25 still to fetch
  struct Case { bool need; int position; std::size_t loaded; bool loading; bool asks; };
  const std::vector<Case> cases = {
      {true, 14, 20, false, false},  // six from the end
      {true, 15, 20, false, true},   // the fifth from the end
      {true, 19, 20, false, true},
      {true, 15, 20, true, false},   // one already under way
      {false, 19, 20, false, false}, // opened from a list that does not page
      {true, -1, 20, false, false},
      {true, 44, 45, false, false},  // the whole result is loaded
  };
  // With 20 loaded the threshold is 20 - 5 = 15. The last row is refused although ids are pending,
  // because 45 loaded equals the 45 listed.
  for (const Case& c : cases)
    EXPECT_EQ(VehiclePaging::ShouldLoadMore(c.need, c.position, c.loaded, ids, c.loading), c.asks) << c.position;
  // Position 19 would ask, but nothing is pending. In the check after it, 3 - 5 = -2 and position
  // -1 lies past that, so the subtraction must be signed.
  EXPECT_FALSE(VehiclePaging::ShouldLoadMore(true, 19, 20, Ids(45, 0), false)) << "no ids left";
  // Opened alone, a short list still pages when its conditions hold.
  EXPECT_TRUE(VehiclePaging::ShouldLoadMore(true, -1, 3, Ids(30, 27), false));
}

TEST(VehiclePaging, APageTakesTheFirstTwentyPendingIdsOrWhatIsLeft) {
  // Not const, because taking a page removes its ids from this list.
  auto ids = Ids(47, 27);
  auto page = VehiclePaging::TakePage(ids);
  // Stops the test on a wrong size, since front() and back() on an empty vector are undefined.
  ASSERT_EQ(page.int_values.size(), 20u);
  EXPECT_EQ(page.int_values.front(), 1021);
  EXPECT_EQ(page.int_values.back(), 1040);
  EXPECT_TRUE(page.values.empty());
  ASSERT_EQ(ids.int_values.size(), 7u);
  EXPECT_EQ(ids.int_values.front(), 1041);
  // The second call gets the 7 ids left, fewer than a full page, and empties the pending list.
  page = VehiclePaging::TakePage(ids);
  EXPECT_EQ(page.int_values, (std::vector<int>{1041, 1042, 1043, 1044, 1045, 1046, 1047}));
  EXPECT_TRUE(ids.int_values.empty());
  EXPECT_EQ(ids.values.size(), 47u) << "every id of the result stays listed";
}

}  // namespace
}  // namespace varko
