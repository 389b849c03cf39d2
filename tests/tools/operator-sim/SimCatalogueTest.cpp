/*
 * Checks the simulator's vehicle data and search replies against two references. The app's own
 * record types must read a reply and write it back unchanged, and the sample data held by the
 * server in the same process gives the expected values. Search tests run a filter through the
 * endpoint and through a C++ predicate, then compare the ids in order. Category tests turn an
 * offered value back into a filter and compare its quantity with the control API's count, so the
 * totals shown to users must agree with what a search would find.
 */
#include "tests/tools/operator-sim/SimJsonTest.h"

#include "core/model/JsonMapping.h"
#include "core/model/SearchRecords.h"
#include "core/model/VehicleCellDetails.h"
#include "core/model/VehicleDetails.h"
#include "tools/operator-sim/SampleCatalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace operator_sim {
namespace {

using nlohmann::ordered_json;

// The app's record read from a reply and written again gives the reply back: same keys in the same
// order, same types, same values (floats to float precision).
void ExpectSameRecord(const ordered_json& sent, const ordered_json& again, const std::string& where) {
  // Types come first because nlohmann's == treats 1 and 1.0 as equal, so a number that changed
  // kind would slip past a plain comparison. An ASSERT in a void function only leaves this call,
  // so the caller's loop still goes on to its next key or element.
  ASSERT_EQ(sent.type(), again.type()) << where << ": " << sent.dump() << " vs " << again.dump();
  if (sent.is_object()) {
    std::vector<std::string> a, b;
    for (const auto& [key, value] : sent.items()) a.push_back(key);
    for (const auto& [key, value] : again.items()) b.push_back(key);
    // ordered_json keeps insertion order, so comparing the key vectors checks order as well as
    // presence: a,b against b,a fails. Stopping here on a mismatch also matters for the loop
    // below, because operator[] on a const object must not be given a key that is absent.
    ASSERT_EQ(a, b) << where;
    for (const auto& key : a) ExpectSameRecord(sent[key], again[key], where + "." + key);
  } else if (sent.is_array()) {
    // Equal sizes must be settled first, since the loop indexes both arrays by the length of the
    // sent one.
    ASSERT_EQ(sent.size(), again.size()) << where;
    for (size_t i = 0; i < sent.size(); ++i) ExpectSameRecord(sent[i], again[i], where + "[" + std::to_string(i) + "]");
  } else if (sent.is_number_float()) {
    // The tolerance is absolute. A value such as 0.1 stored as a float comes back as about
    // 0.1000000015 and passes. Above 2048 neighbouring floats lie about 0.00024 apart, so rounding
    // alone can exceed 1e-4 there.
    EXPECT_NEAR(sent.get<double>(), again.get<double>(), 1e-4) << where;
  } else {
    EXPECT_EQ(sent, again) << where;
  }
}

// The record type decides which keys survive the round trip. A key in the reply that the record
// does not carry is absent from the rewritten text and shows up as a difference between the key
// lists.
template <class Record>
void ExpectAppReadsItWhole(const ordered_json& sent, const std::string& where) {
  auto record = DatabaseModel::FromJson<Record>(sent.dump());
  // The result is tested before it is dereferenced below; a reply the record cannot read ends the
  // check here with the place named.
  ASSERT_TRUE(record) << where;
  ExpectSameRecord(sent, ordered_json::parse(DatabaseModel::ToJson(*record)), where);
}

// Adds direct access to the sample data and a search count to the base fixture. Both look at the
// same running server that answers the requests.
class SimCatalogueTest : public test_support::SimJsonTest {
 protected:
  // The id must belong to a vehicle in the catalogue, because the lookup's result is dereferenced
  // at once.
  const SampleVehicle& Vehicle(int id) { return *server.Sim().Data().FindVehicle(id); }
  // The simulator's own count of a search.
  int Count(const std::string& country, const ordered_json& filters) {
    // The filters go into the JSON body just as given. Callers pass either an object or, as the
    // parameterised search test does, the filter text itself, which becomes a JSON string inside
    // the body. The control API has to accept both forms.
    return Control(platform::net::HttpMethod::Post, "search/count",
                   ordered_json{{"country", country}, {"filters", filters}}.dump())["count"].get<int>();
  }
};

TEST_F(SimCatalogueTest, EveryVehicleRecordIsReadWholeByTheAppsRecords) {
  std::map<std::string, int> perCountry;
  for (const SampleVehicle& vehicle : server.Sim().Data().Vehicles()) {
    // Counted before any check of Listed(), so vehicles that are not listed are part of the totals
    // compared at the end.
    ++perCountry[vehicle.country];
    const std::string id = std::to_string(vehicle.Id());
    ordered_json page = Post("Vehicle/getVehicle", {{"vehicle_id", id}, {"user_id", "-1"}, {"language", "pt_br"}});
    ExpectAppReadsItWhole<DatabaseModel::VehicleDetails>(page, "vehicle " + id);
    // The id list is itself JSON text inside a form field. For id 1002 the two literals join to
    // {"values":[],"int_values":[1002]}, and the size check below expects exactly one result for
    // it.
    ordered_json list = Post("Search/getVehicles", {{"vehicle_ids", R"({"values":[],"int_values":[)" + id + "]}"}});
    ASSERT_EQ(list["results"].size(), 1u);
    ExpectAppReadsItWhole<DatabaseModel::VehicleCellDetails>(list["results"][0], "cell " + id);
    EXPECT_GE(page["galeria"].size(), 6u) << id;
    EXPECT_FALSE(page["informacao_veiculo"].get<std::string>().empty()) << id;
    // npos means no character other than a digit was found: "45000" passes, while "45.000" and
    // "45000 km" fail. An empty string would pass too.
    EXPECT_EQ(page["quilometragem"].get<std::string>().find_first_not_of("0123456789"), std::string::npos) << id;
  }
  EXPECT_GE(perCountry["BR"], 60);
  EXPECT_GE(perCountry["PE"], 60);
  // operator[] in the two lines above adds a missing country, so the size is at least 2 by now.
  // Exactly 2 therefore means that no vehicle belongs to a third country.
  EXPECT_EQ(perCountry.size(), 2u);
}

// Reads the sample data directly, without a request. Changing one of these vehicles in the
// catalogue means changing the expectations here, and other tests rely on some of the same ids.
TEST_F(SimCatalogueTest, TheVehiclesOfNoteHaveWhatTheReadmeSays) {
  // No inspection; no reference price; site flag off; HTML with entities; script and unbalanced
  // markup; flaws with one lacking a photo and one off the drawing; no 360 at all; still processing.
  EXPECT_FALSE(Vehicle(1001).details["inspecionado"].get<bool>());
  EXPECT_EQ(Vehicle(1001).details["inspection"]["id"], 0);
  // An inspected vehicle is checked beside the uninspected one, so a flag stuck at one value
  // cannot satisfy both lines. The reference prices of 1004 and 1002 below are paired in the same
  // way.
  EXPECT_TRUE(Vehicle(1002).details["inspecionado"].get<bool>());
  EXPECT_EQ(Vehicle(1004).fipePrice, 0);
  EXPECT_GT(Vehicle(1002).fipePrice, 0);
  EXPECT_EQ(Vehicle(2002).fipePrice, 0);
  EXPECT_FALSE(Vehicle(1006).Listed());
  EXPECT_THAT(Vehicle(1003).details["informacao_veiculo"].get<std::string>(), testing::HasSubstr("&amp;"));
  EXPECT_THAT(Vehicle(1007).details["informacao_veiculo"].get<std::string>(), testing::HasSubstr("<script>"));
  const auto& flaws = Vehicle(1002).details["avarias"];
  // The size must hold before entries 1 and 2 are indexed below.
  ASSERT_EQ(flaws.size(), 3u);
  EXPECT_EQ(flaws[1]["imagem_avaria"], "");
  EXPECT_GT(flaws[2]["x"].get<double>(), 100.0);
  EXPECT_TRUE(Vehicle(1001).details["avarias"].empty());
  for (int id : {1005, 2005}) {
    EXPECT_TRUE(Vehicle(id).details["externo_360_imagens"].empty()) << id;
    // Having no 360 view shows as an empty array for the outside images and an empty string for
    // the inside one, not as absent keys.
    EXPECT_EQ(Vehicle(id).details["interno_360_imagem"], "") << id;
  }
  EXPECT_TRUE(Vehicle(1009).details["processing_360"].get<bool>());
  EXPECT_EQ(Vehicle(1002).details["externo_360_imagens"].size(), 36u);
  EXPECT_EQ(Vehicle(1002).details["interno_360_imagem"], "1002_interior.jpg");
  EXPECT_EQ(Vehicle(1014).versionId, 1);
  EXPECT_EQ(Vehicle(1014).details["versao"], "Outra Versão");
  EXPECT_EQ(Vehicle(1012).details["situacao_id"], 4);
  EXPECT_EQ(Vehicle(1013).details["situacao_id"], 1);
  EXPECT_EQ(Vehicle(2001).details["marca"], "Toyota");
}

// An id with no vehicle (77) and an id that is not a number (x) both get the bare text false as
// the body. Those calls use the client directly because they compare the raw body instead of a
// parsed record.
TEST_F(SimCatalogueTest, ItemListsAndInspectionComeFromTheVehicle) {
  for (const char* endpoint : {"Vehicle/getSecurity", "Vehicle/getTechnology", "Vehicle/getComfort"}) {
    ordered_json list = Post(endpoint, {{"vehicle_id", "2003"}, {"language", "es_pe"}});
    ExpectAppReadsItWhole<DatabaseModel::ObjectList>(list, endpoint);
    EXPECT_FALSE(list["values"].empty()) << endpoint;
    EXPECT_EQ(client.PostForm(endpoint, {{"vehicle_id", "77"}}).body, "false");
  }
  ordered_json inspection = Post("Vehicle/getInspectionDetails", {{"vehicle_id", "1002"}, {"language", "pt_br"}});
  ExpectAppReadsItWhole<DatabaseModel::VehicleInspection>(inspection, "inspection");
  EXPECT_EQ(inspection["veiculo_id"], 1002);
  // Pins the number of top-level keys, so adding one to the reply requires a change here as well.
  EXPECT_EQ(inspection.size(), 8u);
  EXPECT_EQ(client.PostForm("Vehicle/getInspectionDetails", {{"vehicle_id", "x"}}).body, "false");
}

// ---- Search ----------------------------------------------------------------------------------

struct SearchCase {
  // Used as the suffix of the generated test name, so it must be unique in the table and made of
  // letters, digits or underscores.
  std::string name;
  std::string country;
  std::string filters;
  // States the filter's meaning in terms of the vehicle's fields. Country and Listed() are left
  // out because the test applies them before it calls this.
  std::function<bool(const SampleVehicle&)> expected;
};

// GoogleTest finds this by argument lookup and shows the case name in messages; otherwise it would
// print the struct as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

int Km(const SampleVehicle& v) { return v.Mileage(); }
// The list name must be a key of the vehicle's details, as operator[] on const JSON does not add
// one. An empty list gives false.
bool HasItem(const SampleVehicle& v, const char* list, int id) {
  for (const auto& item : v.details[list]["values"]) {
    if (item["id"] == id) return true;
  }
  return false;
}

// Joins the fixture's helpers with GetParam(), so each case can use Vehicle() and Count() on its
// own server.
class SimSearchTest : public SimCatalogueTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(SimSearchTest, FiltersNarrowToExactlyTheMatchingListedVehicles) {
  const SearchCase& c = GetParam();
  ordered_json info = Post("Search/getSearchInfo", {{"user_id", "1"}, {"filters", c.filters}, {"country", c.country}});
  std::vector<int> got, want;
  for (const auto& entry : info["values"]) got.push_back(entry["id"].get<int>());
  int all = 0;
  // The expected ids are collected in catalogue order and compared as vectors, so the reply must
  // keep that order and contain no duplicates.
  for (const SampleVehicle& v : server.Sim().Data().Vehicles()) {
    if (v.country != c.country || !v.Listed()) continue;
    ++all;
    if (c.expected(v)) want.push_back(v.Id());
  }
  EXPECT_EQ(got, want);
  // Two empty lists would be equal and prove nothing, so a case must match at least one vehicle.
  // The check below makes a real filter exclude at least one too; "{}" is exempt because it
  // matches them all.
  EXPECT_FALSE(want.empty()) << "the case should find something";
  if (c.filters != "{}") {
    EXPECT_LT(want.size(), static_cast<size_t>(all));
  }
  // The control API's count is the same search.
  EXPECT_EQ(Count(c.country, c.filters), static_cast<int>(want.size()));
  // The price handles are the extremes of the matches.
  int low = INT_MAX, high = 0;
  // Matching prices of 90000, 82000 and 140000 would leave low at 82000 and high at 140000. With
  // no match low would stay at INT_MAX, which the check for a non-empty list reports.
  for (int id : want) {
    low = std::min(low, Vehicle(id).Price());
    high = std::max(high, Vehicle(id).Price());
  }
  EXPECT_EQ(info["min_value"], low);
  EXPECT_EQ(info["max_value"], high);
  // The limits may reach beyond the matches but must enclose them, hence the inequalities where
  // the handles need equality.
  EXPECT_LE(info["limit_min_value"].get<int>(), low);
  EXPECT_GE(info["limit_max_value"].get<int>(), high);
}

// Different keys narrow each other, and values within one key are alternatives: brand [1,3]
// accepts either brand. Item keys differ, as security [1,4] needs both items. For yes/no keys, 1
// selects yes and 2 selects no, so armored [2] means not armoured. Ranges include both ends.
// Entries that are not integers are dropped, so brand [4,"x",null] acts as [4], and the style key
// in that case changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, SimSearchTest,
    testing::Values(
        SearchCase{"Everything", "BR", "{}", [](const SampleVehicle&) { return true; }},
        SearchCase{"OneBrand", "BR", R"({"brand":[1],"names":["Marca:  Volkswagen"]})",
                   [](const SampleVehicle& v) { return v.details["marca_id"] == 1; }},
        SearchCase{"TwoBrandsAnyOf", "BR", R"({"brand":[1,3]})",
                   [](const SampleVehicle& v) { return v.details["marca_id"] == 1 || v.details["marca_id"] == 3; }},
        SearchCase{"BrandAndModel", "BR", R"({"brand":[2],"model":[201]})",
                   [](const SampleVehicle& v) { return v.details["modelo_id"] == 201; }},
        SearchCase{"Version", "PE", R"({"version":[6001]})", [](const SampleVehicle& v) { return v.versionId == 6001; }},
        SearchCase{"PriceRange", "BR", R"({"value":[80000,150000]})",
                   [](const SampleVehicle& v) { return v.Price() >= 80000 && v.Price() <= 150000; }},
        SearchCase{"KmRange", "PE", R"({"km":[0,50000]})", [](const SampleVehicle& v) { return Km(v) <= 50000; }},
        SearchCase{"YearsAndGearbox", "BR", R"({"year":[2022,2023,2024],"gearbox":[2]})",
                   [](const SampleVehicle& v) {
                     // The filter lists three consecutive years, so a range test is the same as
                     // membership.
                     int y = v.details["ano_modelo"];
                     return y >= 2022 && y <= 2024 && v.details["cambio_id"] == 2;
                   }},
        SearchCase{"ColourAndFuel", "PE", R"({"color":[5],"fuel":[2]})",
                   [](const SampleVehicle& v) { return v.details["cor_externa_id"] == 5 && v.details["combustivel_id"] == 2; }},
        SearchCase{"Flags", "BR", R"({"single_owner":[1],"varko_warranty":[1]})",
                   [](const SampleVehicle& v) { return v.singleOwner && v.details["garantia_varko"].get<bool>(); }},
        SearchCase{"ArmoredNo", "BR", R"({"armored":[2],"ipva":[1],"factory_warranty":[2]})",
                   [](const SampleVehicle& v) { return !v.armored && v.ipvaPaid && !v.details["garantia"].get<bool>(); }},
        SearchCase{"ItemsAllOf", "BR", R"({"security":[1,4],"comfort":[3]})",
                   [](const SampleVehicle& v) {
                     return HasItem(v, "security", 1) && HasItem(v, "security", 4) && HasItem(v, "comfort", 3);
                   }},
        SearchCase{"NonIntegerEntriesIgnored", "PE", R"({"brand":[4,"x",null],"style":[9]})",
                   [](const SampleVehicle& v) { return v.details["marca_id"] == 4; }}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// Takes each offered value, builds the filter a user would get by choosing it, and expects the
// count of that search to equal the quantity shown beside the value.
TEST_F(SimCatalogueTest, CategoryCountsAreTrueCountsOfTheRemainingVehicles) {
  const std::string country = "BR";
  // The empty year list stays in the filters that are counted, so the category endpoint and the
  // count must read it alike.
  const ordered_json filters = ordered_json::parse(R"({"brand":[1,4],"year":[],"value":[60000,250000],"security":[6]})");
  auto count = [&](const ordered_json& f) { return Count(country, f); };
  ordered_json full = Post("Search/getFullSearchCategoryInfo",
                           {{"filters", filters.dump()}, {"get_names", "1"}, {"language", "pt_br"}, {"country", country}});
  ExpectAppReadsItWhole<DatabaseModel::FullSearchCategory>(full, "full");
  // An any-of category counts each value under every other filter (its own replaced by the value).
  const std::map<std::string, std::string> lists = {
      {"brand_category", "brand"}, {"model_category", "model"}, {"year_category", "year"},
      {"gearbox_category", "gearbox"}, {"color_category", "color"}, {"fuel_category", "fuel"},
      {"single_owner_category", "single_owner"}, {"ipva_category", "ipva"}};
  for (const auto& [list, key] : lists) {
    // An empty list would let the loop below pass without checking a value.
    ASSERT_FALSE(full[list].empty()) << list;
    for (const auto& value : full[list]) {
      ordered_json f = filters;
      // Assignment replaces the key's list. For an offered brand 3, brand [1,4] becomes [3] while
      // value and security stay; for a gearbox, which the filters lack, the key is added.
      f[key] = ordered_json::array({value["id"]});
      EXPECT_EQ(value["quantity"].get<int>(), count(f)) << list << " " << value["id"];
    }
  }
  // The models offered are those of the chosen brands.
  for (const auto& model : full["model_category"]) {
    // Stays 0 when the model's id is not in the country's vocabulary, so an unknown model fails
    // the check below as well.
    int brand = 0;
    for (const auto& e : SampleCatalogue::Vocabulary(country).models) {
      if (e.id == model["id"]) brand = e.parent;
    }
    EXPECT_TRUE(brand == 1 || brand == 4) << model["nome"];
  }
  // Optional items count under every filter, the item's own included.
  ordered_json optionals = Post("Search/getOptionals", {{"filters", filters.dump()}, {"country", country}});
  ExpectAppReadsItWhole<DatabaseModel::FullSearchCategory>(optionals, "optionals");
  // The reply has the same record shape as the full category info, but its brand list is left
  // empty.
  EXPECT_TRUE(optionals["brand_category"].empty());
  for (const auto& [list, key] : std::map<std::string, std::string>{
           {"security_category", "security"}, {"technology_category", "technology"}, {"comfort_category", "comfort"}}) {
    ASSERT_FALSE(optionals[list].empty()) << list;
    for (const auto& value : optionals[list]) {
      ordered_json f = filters;
      // Appends where the loop above replaced, because items are all required. Item 4 turns
      // security [6] into [6,4], and item 6 gives [6,6], whose count must still match. For
      // technology and comfort, absent from the filters, f[key] starts as null and push_back turns
      // it into an array.
      f[key].push_back(value["id"]);
      EXPECT_EQ(value["quantity"].get<int>(), count(f)) << list << " " << value["id"];
    }
  }
}

TEST_F(SimCatalogueTest, VocabularyDiffersByCountryAndNamesCanBeLeftOut) {
  ordered_json br = Post("Search/getFullSearchCategoryInfo", {{"filters", "{}"}, {"get_names", "1"}, {"country", "BR"}});
  ordered_json pe = Post("Search/getFullSearchCategoryInfo", {{"filters", "{}"}, {"get_names", "1"}, {"country", "PE"}});
  EXPECT_NE(br["brand_category"], pe["brand_category"]);
  // No language is sent in these requests, so the different wording of the same entry follows the
  // country.
  EXPECT_EQ(br["gearbox_category"][1]["nome"], "Automático");
  EXPECT_EQ(pe["gearbox_category"][1]["nome"], "Automática");
  EXPECT_FALSE(br["ipva_category"].empty());
  EXPECT_TRUE(pe["ipva_category"].empty());
  int total = 0;
  for (const auto& brand : pe["brand_category"]) total += brand["quantity"].get<int>();
  // A vehicle has one brand, so the quantities add up to the unfiltered count as long as no listed
  // vehicle's brand is left out of the list.
  EXPECT_EQ(total, Count("PE", ordered_json::object()));
  ordered_json bare = Post("Search/getFullSearchCategoryInfo", {{"filters", "{}"}, {"get_names", "0"}, {"country", "BR"}});
  // With get_names set to 0 the brand's name is blank but its quantity is kept, and the model list
  // still matches the one sent with names.
  EXPECT_EQ(bare["brand_category"][0]["nome"], "");
  EXPECT_EQ(bare["brand_category"][0]["quantity"], br["brand_category"][0]["quantity"]);
  EXPECT_EQ(bare["model_category"], br["model_category"]);
}

TEST_F(SimCatalogueTest, ModelsFollowTheBrandAndVersionsTheModel) {
  ordered_json models = Post("Search/getModels", {{"filters", R"({"brand":[11]})"}, {"country", "PE"}});
  ExpectAppReadsItWhole<DatabaseModel::SearchCategory>(models, "models");
  std::vector<std::string> names;
  for (const auto& m : models["values"]) names.push_back(m["nome"]);
  // ElementsAre compares order too, so the models must come in just this sequence.
  EXPECT_THAT(names, testing::ElementsAre("Rio", "Sportage", "Picanto"));
  ordered_json versions = Post("Search/getVersions", {{"filters", R"({"brand":[1],"model":[101]})"}, {"country", "BR"}});
  ASSERT_EQ(versions["values"].size(), 1u);
  EXPECT_EQ(versions["values"][0]["nome"], "Highline 200 TSI");
  EXPECT_EQ(versions["values"][0]["motor"], "1.0 TSI");
  EXPECT_GT(versions["values"][0]["quantity"].get<int>(), 0);
  // The text is valid JSON but an array, and filters must be an object, so the request is refused
  // with 400.
  EXPECT_EQ(client.PostForm("Search/getModels", {{"filters", "[1]"}}).status, 400);
}

TEST_F(SimCatalogueTest, RecentOffersListEveryListedVehicleOfTheCountryNewestFirst) {
  ordered_json feed = Post("Search/getLastVehicles", {{"user_id", "-1"}, {"country", "PE"}});
  ExpectAppReadsItWhole<DatabaseModel::ObjectList>(feed, "feed");
  ASSERT_GE(feed["values"].size(), 60u);
  // Newest first means highest id first: 60 ids starting at 2001, for instance, would end at 2060.
  // This also needs the country's last vehicle to be listed.
  EXPECT_EQ(feed["values"][0]["id"], SampleCatalogue::FIRST_PE_ID + SampleCatalogue::VEHICLES_PER_COUNTRY - 1);
  for (const auto& entry : feed["values"]) {
    EXPECT_EQ(Vehicle(entry["id"]).country, "PE");
    EXPECT_TRUE(Vehicle(entry["id"]).Listed());
  }
}

}  // namespace
}  // namespace operator_sim
