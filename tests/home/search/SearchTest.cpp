/*
 * Drives the search screens of the running program against an in-process simulator and compares
 * what they show with what the simulator's data holds. The fixture starts at home, opens the
 * search screen and waits until nothing is pending; a case then taps, turns wheels or calls the
 * controller, and waits again before it checks. The filters in force sit in the controller's
 * activeSearch, which the screens share; a refresh turns them into a count and a list of ids, and
 * the result page fetches its vehicles from those ids in pages of 20. Scripted replies replace the
 * simulator's answers where a case needs a delay, a failure or an unreadable body. The merge rules
 * are checked apart, on static functions without the program.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/AccountManager.h"
#include "core/app/VehiclePageContract.h"
#include "tests/support/FakeVehiclePage.h"
#include "core/model/JsonMapping.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "home/lists/VehicleCell.h"
#include "home/search/SearchController.h"
#include "home/search/SearchListView.h"
#include "home/search/SearchNumberView.h"
#include "home/search/SearchOptionsView.h"
#include "home/search/SearchResultView.h"
#include "home/search/SearchText.h"
#include "home/search/SearchView.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RangeSlider.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnapScrollWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/ScriptedReply.h"
#include "tools/operator-sim/endpoints/VehicleSearch.h"
#include "vehicle/page/BuyerVehicleView.h"

namespace varko::test {
namespace {

using Category = DatabaseModel::SearchCategoryType;
using operator_sim::ScriptedReply;
using Op = SearchController::Operation;

// Ends with a slash so that a cell's path can be appended. It is a plain character pointer, so
// callers wrap it in std::string before they add a literal.
constexpr const char* PARAMS = "Canvas/Search/ScrollView/Viewport/Content/SearchParamsContainer/";

// The real program against the in-process simulator, on an idle search screen.
class SearchTest : public ::testing::Test {
 protected:
  // The order matters: the vehicle page contract is provided before anything is tapped, and the
  // view pointers are checked before they are used. A failed assertion here skips the test body,
  // but TearDown still runs.
  void SetUp() override {
    harness = AppHarness::StartAtHome();
    ASSERT_TRUE(harness);
    if (!realVehiclePage) harness->app()->Provide<VehiclePageContract>(page);
    nav = harness->navigator();
    view = nav->GetInterface<SearchView>("Search");
    results = nav->GetInterface<SearchResultView>("SearchResult");
    number = nav->GetInterface<SearchNumberView>("SearchNumber");
    ASSERT_TRUE(view && results && number);
    // The bottom bar is not taken for granted right after the start, so the button is awaited
    // before it is tapped.
    ASSERT_TRUE(Until([&] { return harness->Find("Canvas/BottomBar/SearchButton") != nullptr; }));
    ASSERT_TRUE(harness->Tap("Canvas/BottomBar/SearchButton"));
    ASSERT_TRUE(Until([&] { return harness->Screen() == "Search"; }));
    c = view->searchController;
    // Each case starts from here with the opening requests answered, so counts taken from the
    // request log are steady baselines.
    ASSERT_TRUE(Idle());
  }
  // Has to cope with a SetUp that stopped early, hence the null checks. The harness is destroyed
  // here and not with the fixture: page is declared after it and would otherwise be destroyed
  // first, although the app was handed it.
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
  }

  // Runs the program until the condition holds and returns whether it did. The condition is tested
  // before any waiting, so one that already holds costs no wait on the network. It may run many
  // times, so it should be cheap to repeat. Long waits pass a larger step, such as 0.25, to cover
  // more program time in each turn.
  bool Until(const std::function<bool()>& done, double step = 0.05) {
    return harness->RunUntil([&] {
      if (done()) return true;
      harness->http().WaitForActivity(5);
      return false;
    }, step);
  }
  // Four signs are needed because none implies the others: a request can be in flight with no
  // overlay shown, and a view can still be refreshing or loading between two requests.
  bool Idle() {
    return Until([&] {
      return !nav->IsLoading() && !view->refreshing && harness->app()->GetDatabase()->RequestsInFlight() == 0 &&
             !results->loading();
    });
  }
  // The simulator's own count for the filters in force.
  size_t SimCount() {
    // The filters are read at the moment of the call, so a case that changes them later has to
    // keep the number first. The matching runs directly on the simulator's data and does not wait
    // for the app.
    auto filters = DatabaseModel::ToJsonValue(c->activeSearch);
    return operator_sim::VehicleSearch(harness->sim()->Data(), "BR", filters).Matches().size();
  }
  // A missing object or one without a Text gives a marker instead of a null dereference, so a
  // wrong path fails as a readable text mismatch.
  std::string Label(const std::string& path) {
    Object* o = harness->Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Looks at the whole chain of parents: an object that is active under a hidden parent is not
  // shown. A path that finds nothing also gives false.
  bool Shown(const std::string& path) {
    Object* o = harness->Find(path);
    return o && o->activeInHierarchy();
  }
  // Copies the matching entries in log order. The log keeps growing, so cases take the size before
  // an action and compare with it afterwards.
  std::vector<operator_sim::SimRequest> Calls(const std::string& endpoint) {
    std::vector<operator_sim::SimRequest> out;
    for (auto& r : harness->sim()->Log())
      if (r.endpoint == endpoint) out.push_back(r);
    return out;
  }
  // Keeps the order in which the fields were sent, since the expected lists compare order as well
  // as names.
  static std::vector<std::string> Keys(const operator_sim::SimRequest& r) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.form) keys.push_back(k);
    return keys;
  }
  // Taps the first row with a match on the list page shown.
  int TapFirstRow(const std::string& page) {
    // Hidden rows are skipped, because a tap needs a row on screen.
    auto* v = nav->GetInterface<SearchListView>(page);
    for (const Handle<Object>& h : v->cells()) {
      Object* row = h.Get();
      if (!row || !row->activeInHierarchy()) continue;
      const std::string path = "Canvas/" + page + "/Container/ScrollView/Viewport/Content/" + row->name() + "/Toggle";
      EXPECT_TRUE(harness->Tap(path)) << path;
      // The id is read from the first digit of the row's name onwards, so a name ending in 12
      // gives 12. Callers compare it with the id that lands in activeSearch.
      return std::stoi(row->name().substr(row->name().find_first_of("0123456789")));
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and -1, which matches no row, goes back to the caller.
    ADD_FAILURE() << "no row on " << page;
    return -1;
  }
  // Queues one reply for the next count request; requests after it get the simulator's normal
  // answer. The ordered JSON type keeps the fields as written.
  void ScriptSearchInfo(const nlohmann::ordered_json& reply) {
    harness->sim()->Script("Search/getSearchInfo", {ScriptedReply::Record(reply)});
  }

  // Owns the running program. The raw pointers below are borrowed from it and must not be used
  // once it is reset.
  std::unique_ptr<AppHarness> harness;
  // The road opens vehicles on the real page; the other cases record the hand-over only.
  bool realVehiclePage = false;
  FakeVehiclePage page;
  InterfaceManager* nav = nullptr;
  SearchView* view = nullptr;
  SearchResultView* results = nullptr;
  SearchNumberView* number = nullptr;
  SearchController* c = nullptr;
};

// Covers the wire format: the order of the fields as well as their names, first from the requests
// logged during opening, then from fields built for a user who is signed in.
TEST_F(SearchTest, OpeningLoadsTheVocabularyAndTheCountWithTheFieldsInOrder) {
  // A fresh filter set: eighteen empty id lists, then the names.
  const std::string empty =
      R"({"brand":[],"model":[],"style":[],"year":[],"value":[],"gearbox":[],"version":[],"km":[],"color":[],)"
      R"("fuel":[],"single_owner":[],"armored":[],"factory_warranty":[],"ipva":[],"security":[],"technology":[],)"
      R"("comfort":[],"varko_warranty":[],"names":[]})";
  EXPECT_EQ(DatabaseModel::ToJson(DatabaseModel::ActiveSearchValues{}), empty);

  // These calls were made while SetUp opened the screen; nothing in this case has sent a request
  // yet.
  auto vocabulary = Calls("Search/getFullSearchCategoryInfo");
  ASSERT_FALSE(vocabulary.empty());
  EXPECT_EQ(Keys(vocabulary[0]), (std::vector<std::string>{"filters", "get_names", "language", "country"}));
  EXPECT_EQ(vocabulary[0].Field("get_names").value_or(""), "1");
  EXPECT_EQ(vocabulary[0].Field("filters").value_or(""), empty);
  auto count = Calls("Search/getSearchInfo");
  ASSERT_FALSE(count.empty());
  EXPECT_EQ(Keys(count[0]), (std::vector<std::string>{"filters", "country"}));

  // Signed in, every request leads with the user's id; the vehicles request takes the page.
  DatabaseModel::User ana;
  ana.id = 7;
  // The user is assigned directly, without a sign-in request, which is enough for user_id to lead
  // the fields.
  harness->app()->Manager<AccountManager>()->currentUser = ana;
  struct Case {
    Op op;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {Op::FullSearchCategoryInfo, {"user_id", "filters", "get_names", "language", "country"}},
      {Op::Optionals, {"user_id", "filters", "language", "country"}},
      {Op::SearchInfo, {"user_id", "filters", "country"}},
      {Op::Vehicles, {"user_id", "vehicle_ids", "language"}},
      {Op::Models, {"user_id", "filters", "country"}},
      {Op::Versions, {"user_id", "filters", "country"}},
  };
  for (const Case& k : cases) {
    std::vector<std::string> keys;
    // Fields builds the parameters without sending them, so each operation can be checked without
    // a reply.
    SqlParameters fields = c->Fields(k.op, "1");
    for (const auto& [key, value] : fields) keys.push_back(key);
    EXPECT_EQ(keys, k.keys) << SearchController::Endpoint(k.op);
    // The id 7 travels as the text "7".
    EXPECT_EQ(*fields.Find("user_id"), "7");
  }
  // Page ids go out in int_values alone. The other fields are still written, as an empty list and
  // zeros, because the text has to match in full.
  EXPECT_EQ(SearchController::PageJson({3, 4}),
            R"({"values":[],"int_values":[3,4],"min_value":0,"max_value":0,"limit_min_value":0,"limit_max_value":0})");

  // The screen shows the simulator's count, and the vocabulary is in.
  EXPECT_TRUE(c->searchUpdated);
  EXPECT_FALSE(c->fullSearchCategory.brand_category.empty());
  EXPECT_EQ(Label("Canvas/Search/SearchButton/Text"), "SEARCH VEHICLES (" + std::to_string(SimCount()) + ")");
}

// Covers the rules that keep the id lists, their labels and the vocabulary's active flags in step.
// The steps build on one another, so the label counts further down depend on what was added and
// removed above.
TEST_F(SearchTest, FilterModelKeepsIdsAndLabels) {
  // Thousands mark: one mark only.
  for (auto [value, text] : std::vector<std::pair<long long, std::string>>{
           {100000, "100.000"}, {1234567, "1234.567"}, {500, "500"}, {1000, "1.000"}, {0, "0"}})
    EXPECT_EQ(SearchController::ThousandsMark(value), text);

  // A reference into the controller's own vocabulary, not a copy.
  auto& brands = *c->GetCategory(Category::Brand);
  ASSERT_GE(brands.size(), 2u);
  const std::string label = c->Label(Category::Brand);
  EXPECT_EQ(label, "Brand:  ");
  c->AddActiveValue(Category::Brand, brands[0]);
  // A second add of the same value appends its id again but not its label: two ids, one name.
  c->AddActiveValue(Category::Brand, brands[0]);
  EXPECT_EQ(c->activeSearch.brand, (std::vector<int>{brands[0].id, brands[0].id}));
  EXPECT_EQ(c->activeSearch.names, (std::vector<std::string>{label + brands[0].nome}));
  // A removal takes out one id and the label. Of the two equal ids one stays, now without a name,
  // so the list of names is no measure of the ids in force.
  c->RemoveActiveValue(Category::Brand, brands[0]);
  EXPECT_EQ(c->activeSearch.brand, (std::vector<int>{brands[0].id}));
  EXPECT_TRUE(c->activeSearch.names.empty());
  // Takes the remaining id away, so the range checks start with no filters and can compare the
  // whole names list.
  c->RemoveActiveValue(Category::Brand, brands[0]);

  // Ranges: set twice, two ids and two texts.
  DatabaseModel::SearchValue lo, hi;
  lo.id = 10000;
  hi.id = 50000;
  // The second call replaces the first range: the upper end goes from 50000 to 100000 and no third
  // id appears. A range is stored as its lower id, then its upper id.
  c->SetActiveRangeValues(Category::Km, lo, hi);
  hi.id = 100000;
  c->SetActiveRangeValues(Category::Km, lo, hi);
  EXPECT_EQ(c->activeSearch.km, (std::vector<int>{10000, 100000}));
  EXPECT_EQ(c->activeSearch.names,
            (std::vector<std::string>{"Minimum km:  10.000", "Maximum km:  100.000"}));
  c->SetActiveRangeValues(Category::Value, lo, hi);
  c->SetActiveRangeValues(Category::Value, lo, hi);
  // Two price ids and two price labels join the two km labels, which makes four names.
  EXPECT_EQ(c->activeSearch.value.size(), 2u);
  ASSERT_EQ(c->activeSearch.names.size(), 4u);
  // The expected price comes from the localization manager, since its currency form depends on the
  // country. The search for "10.000" then makes sure that the amount itself is in it.
  const std::string price = harness->app()->GetLocalizationManager()->FixCountryCurrency(int64_t{10000}, true);
  EXPECT_EQ(c->activeSearch.names[2], "Minimum price:  " + price);
  EXPECT_NE(price.find("10.000"), std::string::npos);

  // Other kinds are refused with a log line and no change.
  c->AddActiveValue(Category::Km, lo);
  c->AddActiveValue(Category::Style, lo);
  // Style has no list to hand out, so callers have to expect null from GetCategory.
  EXPECT_EQ(c->GetCategory(Category::Style), nullptr);
  EXPECT_TRUE(c->GetActiveValuesOfCategory(Category::Style).empty());
  EXPECT_TRUE(c->activeSearch.style.empty());
  // Brand is a list category and not a range, so this call is refused and the four names stay.
  c->SetActiveRangeValues(Category::Brand, lo, hi);
  EXPECT_EQ(c->activeSearch.names.size(), 4u);

  // Removing every model leaves the other categories alone.
  auto& models = *c->GetCategory(Category::Model);
  // Two models are needed because the loop indexes 0 and 1.
  ASSERT_GE(models.size(), 2u);
  for (int i : {0, 1}) {
    // The active flag and the id list are separate: AddActiveValue is given the value, and the
    // caller marks the entry itself.
    models[i].active = true;
    c->AddActiveValue(Category::Model, models[i]);
  }
  c->RemoveAllActiveValues(Category::Model);
  EXPECT_TRUE(c->activeSearch.model.empty());
  // The two model labels are gone, and the two km and two price labels remain.
  EXPECT_EQ(c->activeSearch.names.size(), 4u);
  EXPECT_EQ(c->activeSearch.km.size(), 2u);

  // A clear goes back to the state after the first opening.
  c->ClearSearch();
  EXPECT_EQ(c->activeSearch.getFiltersCount(), 0);
  // A range category holds two entries, the lower end at 0 and the upper end at 1. After a clear
  // the upper ends are back at the widest limits.
  ASSERT_EQ(c->fullSearchCategory.value_category.size(), 2u);
  EXPECT_EQ(c->fullSearchCategory.value_category[1].id, SearchController::PRICE_MAX);
  EXPECT_EQ(c->fullSearchCategory.km_category[1].id, SearchController::KM_MAX);
  EXPECT_FALSE(c->fullSearchCategory.km_category[0].active);

  // Thumbnails: a clean-up at the 50th release, then counting again.
  c->ResetTexturesToUnload();
  // 49 releases stay below the limit and just count up; the next one brings the counter back to 0.
  for (int i = 0; i < 49; ++i) c->AddTextureToUnload();
  EXPECT_EQ(c->texturesToUnload, 49);
  c->AddTextureToUnload();
  EXPECT_EQ(c->texturesToUnload, 0);
}

// Two kinds of merge: one updates counts in place and keeps the stored entries, the other replaces
// the list and has to restore the active marks from the ids in force.
TEST(SearchMerges, CountsByPositionListsReplacedAndReMarked) {
  auto v = [](int id, int q, bool active = false) {
    DatabaseModel::SearchValue s;
    s.id = id;
    s.quantity = q;
    s.nome = "n" + std::to_string(id);
    s.active = active;
    return s;
  };
  // Same id at a position takes the count; a different id keeps it; extra positions are ignored.
  std::vector<DatabaseModel::SearchValue> stored = {v(1, 5, true), v(2, 6), v(3, 7)};
  // Position 0 has id 1 on both sides, so its count goes from 5 to 9 and its mark stays. Position
  // 1 holds id 2 against 99 and keeps 6. Position 2 has no counterpart and keeps 7.
  SearchController::RefreshSimpleSpecificCategory(stored, {v(1, 9), v(99, 0)});
  EXPECT_EQ(stored[0].quantity, 9);
  EXPECT_TRUE(stored[0].active);
  EXPECT_EQ(stored[1].quantity, 6);
  EXPECT_EQ(stored[2].quantity, 7);
  // The fourth entry has no stored position, so the list keeps three.
  SearchController::RefreshSimpleSpecificCategory(stored, {v(1, 1), v(2, 2), v(3, 3), v(4, 4)});
  EXPECT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].quantity, 3);

  // A list merge takes the reply and marks the active ids it holds.
  SearchController::RefreshSpecificCategory(stored, {v(3, 1), v(4, 2)}, {4, 8});
  // The reply's two entries replace the three stored ones. Of the active ids 4 and 8 just 4 is in
  // the reply, so it is marked; 8 adds no entry.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_FALSE(stored[0].active);
  EXPECT_TRUE(stored[1].active);
}

// The road on the real vehicle page.
class SearchRoad : public SearchTest {
 protected:
  // Set in the constructor because SetUp reads the flag, and GoogleTest runs SetUp after
  // construction.
  SearchRoad() { realVehiclePage = true; }
  BuyerVehicleView* buyer() const { return nav->GetInterface<BuyerVehicleView>(VehiclePageContract::SCREEN); }
  // The result cells the buyer sees (overlapping the list's view), by entry: their model line.
  std::map<int, std::string> VisibleCells() const {
    std::map<int, std::string> shown;
    RecyclingListView* list = results->list();
    // Cell and viewport are both measured in canvas space, so their edges can be compared
    // directly.
    const LayoutEngine& layout = UiSystem::Of(harness->runtime()).layout();
    const Rect view = layout.CanvasRect(*list->scrollRect()->viewport());
    for (const auto& [index, h] : list->liveCells()) {
      Object* cell = h.Get();
      // A live cell can be inactive, and its handle can be empty; neither is something the buyer
      // sees.
      if (!cell || !cell->activeInHierarchy()) continue;
      const Rect r = layout.CanvasRect(*cell);
      // A cell that merely touches an edge does not count. With a view starting at 100, a cell
      // from 60 to 100 is left out and one from 60 to 101 is kept.
      if (r.y + r.height <= view.y || r.y >= view.y + view.height) continue;
      Text* model = cell->Find("Info/ModelText")->GetComponent<Text>();
      shown[index] = model->text();
    }
    return shown;
  }
  // Whether the cell of an entry lies wholly inside the list's view.
  bool WhollyShown(int index) const {
    const LayoutEngine& layout = UiSystem::Of(harness->runtime()).layout();
    const Rect view = layout.CanvasRect(*results->list()->scrollRect()->viewport());
    Object* cell = results->list()->CellAt(index);
    // An entry scrolled far away has no cell at all, which counts as not shown.
    if (!cell) return false;
    const Rect r = layout.CanvasRect(*cell);
    // The edges are inclusive here: a cell flush with the top or bottom of the view is wholly
    // shown.
    return r.y >= view.y && r.y + r.height <= view.y + view.height;
  }
};

// One long walk, in which each leg starts from the state the last one left. The first legs narrow
// the search by brand, model, version and price; after a clear, a wide price range feeds the paged
// result, a vehicle is opened, and the way back has to restore the list exactly.
TEST_F(SearchRoad, BrandModelPriceCountResultPagesVehicleAndBackToTheSamePlace) {
  // A brand, which moves on to its models, then a model, which moves on to its versions.
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "BrandCell/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchCheckbox"; }));
  const int brand = TapFirstRow("SearchCheckbox");
  EXPECT_EQ(c->activeSearch.brand, std::vector<int>{brand});
  // The overlay has to be down too: the screen can change before its rows can be tapped.
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchRadio" && !nav->IsLoading(); }));
  EXPECT_EQ(Label("Canvas/SearchRadio/TopBar/TitleText"), "Filter by model");
  for (const auto& m : c->fullSearchCategory.model_category) EXPECT_GE(m.quantity, 0);
  // No model shows as chosen before the buyer picks one.
  for (const Handle<Object>& h : nav->GetInterface<SearchListView>("SearchRadio")->cells())
    if (Object* row = h.Get()) {
      EXPECT_FALSE(row->Find("Toggle")->GetComponent<Toggle>()->isOn()) << row->name();
    }
  const int model = TapFirstRow("SearchRadio");
  EXPECT_EQ(c->activeSearch.model, std::vector<int>{model});
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchCheckbox" && !nav->IsLoading(); }));
  // The checkbox page serves both brands and versions, so its screen name does not tell which list
  // it holds; the category does.
  EXPECT_EQ(nav->GetInterface<SearchListView>("SearchCheckbox")->categoryType, Category::Version);
  // Choosing every version ends the chain and leads back to the search screen.
  ASSERT_TRUE(harness->Tap("Canvas/SearchCheckbox/SelectAllButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "Search"; }));
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(Shown(std::string(PARAMS) + "ModelCell"));
  EXPECT_EQ(Label("Canvas/Search/SearchButton/Text"), "SEARCH VEHICLES (" + std::to_string(SimCount()) + ")");
  // The label shows a number and result_ids holds the ids behind it; both have to agree with the
  // simulator.
  EXPECT_EQ(view->result_ids->values.size(), SimCount());

  // A price range on the wheels, taken at every turn.
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "PriceCell/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchNumber"; }));
  harness->Frame(2);
  // One step inside each limit, so the result cannot be mistaken for wheels that were left alone.
  const int low = number->limitMinValueIndex + 1, high = number->limitMaxValueIndex - 1;
  number->leftValueWheel()->ScrollTo(low, true);
  number->rightValueWheel()->ScrollTo(high, true);
  harness->Frame(2);
  // Wheel entries lie 5000 apart, so the filter is index times 5000: an index of 3 gives 15000.
  EXPECT_EQ(c->activeSearch.value, (std::vector<int>{low * 5000, high * 5000}));
  ASSERT_TRUE(harness->Tap("Canvas/SearchNumber/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "Search"; }));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(view->result_ids->values.size(), SimCount());
  EXPECT_NE(Label(std::string(PARAMS) + "PriceCell/SelectionText").find(SearchController::ThousandsMark(low * 5000)),
            std::string::npos);

  // Cleared, then a wide price range: enough for three pages.
  ASSERT_TRUE(harness->Tap("Canvas/Search/ClearButton"));
  ASSERT_TRUE(Idle());
  // The model cell was shown while a brand was chosen and goes with it.
  EXPECT_FALSE(Shown(std::string(PARAMS) + "ModelCell"));
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "PriceCell/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchNumber"; }));
  harness->Frame(2);
  // The clear also reaches the wheels: they stand on the limits again and not on the range chosen
  // before.
  EXPECT_EQ(number->leftValueWheel()->selectedIndex(), number->limitMinValueIndex);
  EXPECT_EQ(number->rightValueWheel()->selectedIndex(), number->limitMaxValueIndex);
  // Accepted without a turn, the range at the limits is still in force afterwards; the result page
  // counts its two ends as 2 filters.
  ASSERT_TRUE(harness->Tap("Canvas/SearchNumber/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "Search"; }));
  ASSERT_TRUE(Idle());
  const size_t found = SimCount();
  // More than 40 vehicles are needed for a third page: 41 would give pages of 20, 20 and 1.
  ASSERT_GT(found, 40u);
  EXPECT_EQ(view->result_ids->values.size(), found);

  const size_t feedPages = Calls("Search/getVehicles").size();  // the home feed asks too
  ASSERT_TRUE(harness->Tap("Canvas/Search/SearchButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchResult"; }));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Label("Canvas/SearchResult/TopBar/TitleText"), std::to_string(found) + " vehicles found");
  EXPECT_EQ(Label("Canvas/SearchResult/ShowFilters/Text"), "2 FILTERS APPLIED");
  EXPECT_EQ(results->vehicleList->results.size(), 20u);
  for (int pageNo = 2; pageNo <= 3; ++pageNo) {
    // The list is put at its end and OnScroll is told so, which brings in the next page. Each page
    // has to arrive before the next turn.
    results->list()->SetNormalizedPosition(1);
    results->OnScroll(1);
    ASSERT_TRUE(Idle());
    // Pages add to the list until the ids run out: with 47 found, the sizes are 20, 40 and 47.
    EXPECT_EQ(results->vehicleList->results.size(), std::min<size_t>(found, 20u * pageNo));
  }
  // The entries are those of the ids, in order, and the vehicle page gets the same objects.
  for (size_t i = 0; i < results->vehicleList->results.size(); ++i)
    EXPECT_EQ(results->vehicleList->results[i].id, view->result_ids->values[i].id);
  EXPECT_EQ(buyer()->vehicleList, results->vehicleList);
  EXPECT_EQ(buyer()->vehicle_ids, view->result_ids);
  auto pages = Calls("Search/getVehicles");
  // Counted from the baseline, because the log also holds the home feed's requests. The one at
  // index feedPages is the first that this result page sent; it carries no user id, as nobody is
  // signed in.
  ASSERT_EQ(pages.size(), feedPages + 3);
  EXPECT_EQ(Keys(pages[feedPages]), (std::vector<std::string>{"vehicle_ids", "language"}));

  // Back up part of the way, between two cells, then a vehicle in view is opened.
  results->list()->SetNormalizedPosition(0.43f);
  harness->Frame(2);
  // The exact offset is kept, to be compared after the return.
  const float offset = results->list()->content()->rect().anchoredPosition.y;
  const std::map<int, std::string> seen = VisibleCells();
  ASSERT_GE(seen.size(), 2u);
  ASSERT_GT(seen.begin()->first, 10) << "the place lies past the first page";
  int chosen = -1;
  // The map runs in ascending order, so this picks the first entry that is wholly shown and then
  // keeps it. A cell cut off by the edge could have its button outside the view.
  for (const auto& [index, model] : seen)
    if (WhollyShown(index)) chosen = chosen < 0 ? index : chosen;
  ASSERT_GE(chosen, 0);
  // A copy, so the later comparison does not depend on what happens to the list in between.
  const auto entry = results->vehicleList->results[static_cast<size_t>(chosen)];
  const std::string title = Label("Canvas/SearchResult/TopBar/TitleText");
  // The chip texts are collected now, because they are compared one by one after the return.
  const std::vector<std::string> chips = [&] {
    std::vector<std::string> texts;
    for (Object* row : results->filterRows()) texts.push_back(row->Find("LeftText")->GetComponent<Text>()->text());
    return texts;
  }();
  auto* cell = results->list()->CellAt(chosen)->GetComponent<VehicleCell>();
  ASSERT_TRUE(harness->Tap(cell->mainButton()->gameObject()->Path()));
  // The screen name alone is too early: the page also has to be ready, with the overlay down and
  // no request pending, before its details can be read.
  ASSERT_TRUE(Until([&] {
    return harness->Screen() == VehiclePageContract::SCREEN && buyer()->ready() && !nav->IsLoading() &&
           harness->http().InFlight() == 0;
  }));
  // The page shows that vehicle.
  const auto& shown = buyer()->vehicleDetails;
  EXPECT_EQ(shown.id, entry.id);
  // The page knows the vehicle by its position in the shared list as well as by its id.
  EXPECT_EQ(buyer()->currentVehiclePos, chosen);
  EXPECT_EQ(Label("Canvas/BuyerVehicle/ScrollView/Viewport/Content/Container/Info1/ModelText"),
            shown.modelo + " " + shown.TrueVersion());
  // The cell that was tapped already named this model.
  EXPECT_NE(seen.at(chosen).find(shown.modelo), std::string::npos) << seen.at(chosen);

  // Back: the same result, the same entries, at the same place, nothing fetched again.
  const size_t asked = Calls("Search/getVehicles").size();
  ASSERT_TRUE(harness->Tap("Canvas/BuyerVehicle/TopBar/BackButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchResult"; }));
  ASSERT_TRUE(Idle());
  harness->Frame(2);
  EXPECT_EQ(results->list()->totalCount(), static_cast<int>(results->vehicleList->results.size()));
  // Three pages hold at most 60 entries, and the return has to keep them and not start again from
  // the first page.
  EXPECT_EQ(results->vehicleList->results.size(), std::min<size_t>(found, 60u));
  // Compared exactly: the list has to come back to the same offset, not to one nearby.
  EXPECT_EQ(results->list()->content()->rect().anchoredPosition.y, offset);
  EXPECT_EQ(VisibleCells(), seen);
  EXPECT_EQ(Label("Canvas/SearchResult/TopBar/TitleText"), title);
  EXPECT_EQ(Label("Canvas/SearchResult/ShowFilters/Text"), "2 FILTERS APPLIED");
  ASSERT_EQ(results->filterRows().size(), chips.size());
  for (size_t i = 0; i < chips.size(); ++i)
    EXPECT_EQ(results->filterRows()[i]->Find("LeftText")->GetComponent<Text>()->text(), chips[i]);
  // No vehicles request was sent on the way back.
  EXPECT_EQ(Calls("Search/getVehicles").size(), asked);
}

// Covers how ids are cut into pages, how the filter header is worded, and how the filters in force
// are laid out as rows of chips.
TEST_F(SearchTest, PageRuleAndChips) {
  // Builds a list with the ids 100, 101 and so on. MakeInt readies int_values, the list that
  // TakePage shortens.
  auto ids = [](int n) {
    DatabaseModel::ObjectList l;
    for (int i = 0; i < n; ++i) l.values.push_back({100 + i, ""});
    l.MakeInt();
    return l;
  };
  for (auto [n, sizes] : std::vector<std::pair<int, std::vector<size_t>>>{{45, {20, 20, 5, 0}}, {7, {7, 0}}, {0, {0}}}) {
    DatabaseModel::ObjectList l = ids(n);
    // Each call takes up to 20 ids off the list it is given: 45 gives 20, 20 and 5, and a further
    // call gives an empty page. A list with no ids gives an empty page at once.
    for (size_t s : sizes) EXPECT_EQ(SearchResultView::TakePage(l).int_values.size(), s) << n;
    EXPECT_TRUE(l.int_values.empty());
  }
  // None, one and several each have their own wording.
  EXPECT_EQ(results->FiltersHeader(0), "NO FILTER APPLIED");
  EXPECT_EQ(results->FiltersHeader(1), "1 FILTER APPLIED");
  EXPECT_EQ(results->FiltersHeader(3), "3 FILTERS APPLIED");

  // A price range set before a brand: three filters, the two price labels then the brand alone.
  DatabaseModel::SearchValue lo, hi;
  lo.id = 20000;
  hi.id = 90000;
  c->SetActiveRangeValues(Category::Value, lo, hi);
  auto& brand = c->fullSearchCategory.brand_category.at(0);
  // The flag marks the entry in the vocabulary and the next call puts its id in force; both are
  // set, as a choice on the list page would leave them.
  brand.active = true;
  c->AddActiveValue(Category::Brand, brand);
  view->RefreshSearch(true, true);
  ASSERT_TRUE(Idle());
  ASSERT_TRUE(harness->Tap("Canvas/Search/SearchButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchResult"; }));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Label("Canvas/SearchResult/ShowFilters/Text"), "3 FILTERS APPLIED");
  // Three filters fill two rows: the two price ends share one, left and right, and the brand takes
  // the left side of the next.
  ASSERT_EQ(results->filterRows().size(), 2u);
  auto text = [](Object* row, const char* part) { return row->Find(part)->GetComponent<Text>()->text(); };
  EXPECT_NE(text(results->filterRows()[0], "LeftText").find("MINIMUM PRICE"), std::string::npos);
  EXPECT_NE(text(results->filterRows()[0], "RightText").find("MAXIMUM PRICE"), std::string::npos);
  // Chips show the stored label in capitals, with the two spaces after the colon kept.
  EXPECT_EQ(text(results->filterRows()[1], "LeftText"), searchtext::Upper("Brand:  " + brand.nome));
  EXPECT_EQ(text(results->filterRows()[1], "RightText"), "");
  // The chips start folded away. The rows already exist, which is why their texts could be read
  // above.
  EXPECT_FALSE(Shown("Canvas/SearchResult/FiltersContainer"));
  ASSERT_TRUE(harness->Tap("Canvas/SearchResult/ShowFilters/Down/Button"));
  EXPECT_TRUE(Shown("Canvas/SearchResult/FiltersContainer"));
  EXPECT_TRUE(Shown("Canvas/SearchResult/ShowFilters/Up"));
}

// Covers how a price range becomes wheel entries and limits, then how the two wheels hold each
// other apart.
TEST_F(SearchTest, WheelLimits) {
  nav->SetInterface("SearchNumber", true, true);
  struct Case {
    int minValue, maxValue;
    int entries, limitMin, limitMax;
    std::vector<int> hidden;
    std::string last;
  };
  // Entries are 5000 apart. A maximum of 52000 rounds up to index 11 (55000), and two more entries
  // bring the last to index 13, or 65000. A minimum of 12000 rounds down to index 2 (10000). For
  // 900000 the wheel stops at index 174, which is 870000, and nothing is hidden.
  const std::vector<Case> cases = {
      {0, 52000, 14, 0, 11, {12, 13}, "65.000"},
      {12000, 52000, 14, 2, 11, {0, 1, 12, 13}, "65.000"},
      {0, 900000, 175, 0, 174, {}, "870.000"},
  };
  for (const Case& k : cases) {
    number->categoryType = Category::Value;
    number->titleKey = "price";
    number->minValue = k.minValue;
    number->maxValue = k.maxValue;
    // Set again for each case, so that the wheels go to the new limits and do not keep the place
    // of the case before.
    number->clearValue = true;
    // Reads the fields set just above, so they have to be in place first.
    number->Initialize();
    harness->Frame();
    SnapScrollWheel* left = number->leftValueWheel();
    ASSERT_EQ(left->itemCount(), k.entries);
    EXPECT_EQ(left->entry(k.entries - 1)->Find("Text")->GetComponent<Text>()->text(), k.last);
    // Entry 1 is worth 5000 but is named in thousands.
    EXPECT_EQ(left->entry(1)->name(), "5");
    EXPECT_EQ(number->limitMinValueIndex, k.limitMin) << k.maxValue;
    EXPECT_EQ(number->limitMaxValueIndex, k.limitMax) << k.maxValue;
    for (int i = 0; i < k.entries; ++i) {
      // Entries beyond the limits lose their text but stay in the wheel, so an index still means
      // index times 5000.
      const bool hidden = std::find(k.hidden.begin(), k.hidden.end(), i) != k.hidden.end();
      EXPECT_EQ(SearchNumberView::EntryTextShown(left, i), !hidden) << k.maxValue << " entry " << i;
    }
    // After a clear the wheels stand on the limits.
    EXPECT_EQ(left->selectedIndex(), k.limitMin);
    EXPECT_EQ(number->rightValueWheel()->selectedIndex(), k.limitMax);
  }

  // Turning the left wheel onto the right one pushes it up; neither reaches the other's limit.
  number->minValue = 0;
  number->maxValue = 52000;
  number->clearValue = true;
  number->Initialize();
  harness->Frame();
  // The right wheel goes to 5 first, so the left wheel's turn to 5 meets it there.
  number->rightValueWheel()->ScrollTo(5, true);
  harness->Frame();
  number->leftValueWheel()->ScrollTo(5, true);
  harness->Frame();
  EXPECT_EQ(number->minValueIndex, 5);
  // The right wheel was at 5 and is pushed to 6, so the filter becomes 5 * 5000 and 6 * 5000.
  EXPECT_EQ(number->maxValueIndex, 6);
  EXPECT_EQ(c->activeSearch.value, (std::vector<int>{25000, 30000}));
  number->leftValueWheel()->ScrollTo(11, true);
  harness->Frame();
  // Index 11 is the upper limit and belongs to the right wheel, so the left one stops at 10.
  EXPECT_EQ(number->leftValueWheel()->selectedIndex(), 10);
  number->rightValueWheel()->ScrollTo(0, true);
  harness->Frame();
  // In the same way index 0 is left to the left wheel, and the right one stops at 1.
  EXPECT_EQ(number->rightValueWheel()->selectedIndex(), 1);
  // Turning the wheels marks the search view, whose count no longer fits the filters.
  EXPECT_TRUE(view->needToRefresh);
  // Both price labels follow at once.
  const auto& names = c->activeSearch.names;
  ASSERT_EQ(names.size(), 2u);
  // rfind from position 0 tests for a prefix, so the amount after the label is left open.
  EXPECT_EQ(names[0].rfind("Minimum price:  ", 0), 0u);
  EXPECT_EQ(names[1].rfind("Maximum price:  ", 0), 0u);
}

// Writing the slider's handles from code does not set the price filter: only a drag does.
TEST_F(SearchTest, SliderHandlesFromCodeLeaveThePriceFilter) {
  // The reply holds one vehicle and four different prices, so that each end of the slider and each
  // handle can be told apart.
  ScriptSearchInfo({{"values", nlohmann::ordered_json::array({{{"id", 1001}, {"nome", "a"}}})},
                    {"min_value", 25000},
                    {"max_value", 180000},
                    {"limit_min_value", 20000},
                    {"limit_max_value", 200000}});
  view->RefreshSearch(false, true);
  ASSERT_TRUE(Idle());
  RangeSlider* slider = view->valueCell()->valueSlider;
  // The ends are widened by 1000 each way, from 20000 to 19000 and from 200000 to 201000. The
  // handles move out by 100: 25000 becomes 24900 and 180000 becomes 180100.
  EXPECT_EQ(slider->minValue(), 19000);
  EXPECT_EQ(slider->maxValue(), 201000);
  EXPECT_EQ(slider->lowValue(), 24900);
  EXPECT_EQ(slider->highValue(), 180100);
  // The handles have just been moved, yet no range is in force: a reply must not become a filter
  // the buyer never chose.
  EXPECT_TRUE(c->activeSearch.value.empty());
  EXPECT_EQ(c->activeSearch.getFiltersCount(), 0);
  EXPECT_NE(Label(std::string(PARAMS) + "ValueCell/RangeSlider/MinValueText").find("24.900"), std::string::npos);
  // The wheel page gets the limits as they came, without the slider's extra 1000.
  EXPECT_EQ(number->minValue, 20000);
  EXPECT_EQ(number->maxValue, 200000);

  // A range that arrives upside down is put in order.
  ScriptSearchInfo({{"values", nlohmann::ordered_json::array()},
                    {"min_value", 90000},
                    {"max_value", 30000},
                    {"limit_min_value", 200000},
                    {"limit_max_value", 20000}});
  view->RefreshSearch(false, true);
  ASSERT_TRUE(Idle());
  // The limits 200000 and 20000 are swapped before they are widened, and so are the handle prices:
  // 90000 and 30000 end up as 29900 and 90100.
  EXPECT_EQ(slider->minValue(), 19000);
  EXPECT_EQ(slider->lowValue(), 29900);
  EXPECT_EQ(slider->highValue(), 90100);
  EXPECT_TRUE(c->activeSearch.value.empty());

  // A finger drag of the lower handle sets it as it moves; the release refreshes the count.
  const size_t before = Calls("Search/getSearchInfo").size();
  // A frame passes before the handle's place on screen is read, since the last reply has just
  // moved it.
  harness->Frame();
  const Rect handle = slider->lowHandleRect()->rect().screenRect;
  // The finger goes down in the middle of the handle.
  const Vec2 from{handle.x + handle.width / 2, handle.y + handle.height / 2};
  auto& input = harness->runtime().input();
  input.Pointer({PointerPhase::Down, from, {}});
  harness->Frame();
  // Each move gets its own frame, so the drag reaches the slider as several steps and not as one
  // jump.
  for (float dx : {20.f, 40.f, 60.f}) {
    input.Pointer({PointerPhase::Move, {from.x + dx, from.y}, {}});
    harness->Frame();
  }
  EXPECT_GT(slider->lowValue(), 29900);
  // The filter holds whole numbers, so the handle values are cut to int before they are compared.
  const std::vector<int> dragged{static_cast<int>(slider->lowValue()), static_cast<int>(slider->highValue())};
  EXPECT_EQ(c->activeSearch.value, dragged);
  harness->Frame(3);
  EXPECT_EQ(Calls("Search/getSearchInfo").size(), before) << "no count while the finger is down";
  // Lifted where the last move ended, so the release adds no movement of its own.
  input.Pointer({PointerPhase::Up, {from.x + 60, from.y}, {}});
  harness->Frame();
  ASSERT_TRUE(Idle());
  // Three moves and one release make a single request, sent on the release.
  EXPECT_EQ(Calls("Search/getSearchInfo").size(), before + 1);
  EXPECT_EQ(view->result_ids->values.size(), SimCount());
  // The new count wrote the handles again; the range is still the one dragged.
  EXPECT_EQ(c->activeSearch.value, dragged);
}

// Covers a count that fails twice: the window with its button, the overlay during the retry, and
// the recovery.
TEST_F(SearchTest, CountFailuresShowTheWindowAndRetry) {
  // Two failures are queued; the third request gets the simulator's normal answer.
  harness->sim()->Script("Search/getSearchInfo", {ScriptedReply::Marker("timeOut"), ScriptedReply::Marker("timeOut")});
  const size_t before = Calls("Search/getSearchInfo").size();
  view->RefreshSearch(false, true);
  ASSERT_TRUE(Until([&] { return Shown("Canvas/Search/ConnectionErrorWindow"); }));
  // The overlay must not stay up beside the window.
  EXPECT_FALSE(nav->IsLoading());
  // The button puts the overlay up; the next failure takes it down again.
  ASSERT_TRUE(harness->Tap("Canvas/Search/ConnectionErrorWindow/Window/OkButton"));
  EXPECT_TRUE(nav->IsLoading());
  // Two failed requests and the answered one make three. One tap is enough, as the case presses
  // nothing after the second failure.
  ASSERT_TRUE(Until([&] { return Calls("Search/getSearchInfo").size() == before + 3 && !view->refreshing; }));
  EXPECT_FALSE(Shown("Canvas/Search/ConnectionErrorWindow"));
  EXPECT_FALSE(nav->IsLoading());
  EXPECT_EQ(view->result_ids->values.size(), SimCount());
}

// A count asked for filters that have changed since arrives late and is dropped.
TEST_F(SearchTest, ALateCountForEarlierFiltersIsDropped) {
  // Holds back the first count, so that the second one, asked with other filters, can overtake it.
  harness->sim()->Script("Search/getSearchInfo", {ScriptedReply::Delay(400)});
  view->RefreshSearch(false, true);
  auto& brand = c->fullSearchCategory.brand_category.at(0);
  brand.active = true;
  c->AddActiveValue(Category::Brand, brand);
  // Sent without waiting for the first; a wait here would leave no late reply to drop.
  view->RefreshSearch(false, true);
  // The number for the filters with the brand, which is the one that has to remain.
  const size_t branded = SimCount();
  ASSERT_TRUE(Until([&] { return Calls("Search/getSearchInfo").size() >= 3 && !view->refreshing; }));
  // The delayed reply has to come in before the check, or the check would pass without having met
  // it.
  ASSERT_TRUE(Until([&] { return harness->app()->GetDatabase()->RequestsInFlight() == 0; }));
  harness->Frame(2);
  EXPECT_EQ(view->result_ids->values.size(), branded);
  EXPECT_FALSE(nav->IsLoading());
}

// Three kinds of bad reply: fields of the wrong type, a body that cannot be read at all, and
// vehicles that do not belong to the page asked for.
TEST_F(SearchTest, BadRepliesNeitherCrashNorLeaveTheOverlay) {
  // Vocabulary with missing lists and unknown ids; a count that is not a number.
  harness->sim()->Script("Search/getFullSearchCategoryInfo",
                         {ScriptedReply::Raw(R"({"brand_category":[{"id":"x","quantity":"many"},{"id":424242}]})")});
  harness->sim()->Script("Search/getSearchInfo",
                         {ScriptedReply::Raw(R"({"values":"seven","min_value":"abc","limit_max_value":[]})")});
  view->RefreshSearch(true, true);
  ASSERT_TRUE(Idle());
  EXPECT_FALSE(nav->IsLoading());
  // A text where the list of ids belongs is read as no ids; the refresh still ends and the overlay
  // goes.
  EXPECT_TRUE(view->result_ids->values.empty());

  // Unreadable vocabulary is asked again after a growing wait, not at once.
  harness->sim()->Script("Search/getFullSearchCategoryInfo",
                         {ScriptedReply::Garbage(), ScriptedReply::Garbage(), ScriptedReply::Garbage()});
  const size_t before = Calls("Search/getFullSearchCategoryInfo").size();
  c->InitCheckboxAndRadioCategories();
  ASSERT_TRUE(Until([&] { return harness->app()->GetDatabase()->RequestsInFlight() == 0; }));
  // A short time passes in which an immediate retry would show up in the log.
  harness->Advance(0.3);
  EXPECT_EQ(Calls("Search/getFullSearchCategoryInfo").size(), before + 1);
  ASSERT_TRUE(Until([&] { return c->searchUpdated; }));
  // Three unreadable replies and the readable one after them make four requests.
  EXPECT_EQ(Calls("Search/getFullSearchCategoryInfo").size(), before + 4);

  // Results for ids that were not asked are dropped.
  view->RefreshSearch(false, true);
  ASSERT_TRUE(Idle());
  // Taken from the current result, so the reply below can mix an id that was asked for with one
  // that was not.
  const int first = view->result_ids->values.at(0).id;
  harness->sim()->Script("Search/getVehicles",
                         {ScriptedReply::Raw(R"({"results":[{"id":99999},{"id":)" + std::to_string(first) + R"(},{"id":)" +
                                             std::to_string(first) + "}]}")});
  ASSERT_TRUE(harness->Tap("Canvas/Search/SearchButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchResult"; }));
  ASSERT_TRUE(Idle());
  // Of the three entries sent, 99999 was not asked for and the other id comes twice; it is kept
  // once.
  ASSERT_EQ(results->vehicleList->results.size(), 1u);
  EXPECT_EQ(results->vehicleList->results[0].id, first);
}

// Models or optional filters that never arrive readable: the overlay goes after its limit, the
// page stays usable, and a late answer does not move the buyer on.
TEST_F(SearchTest, ListsThatNeverArriveReadableLetTheBuyerGo) {
  // Read from the program's own clock, the one the test steps forward, so real waiting time does
  // not enter the measure.
  auto now = [&] { return harness->runtime().time().unscaledTime(); };
  // Six bad replies outlast the overlay's limit, and the seventh request gets a normal answer.
  const std::vector<ScriptedReply> unreadable(6, ScriptedReply::Garbage());
  harness->sim()->Script("Search/getModels", unreadable);
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "BrandCell/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchCheckbox"; }));
  TapFirstRow("SearchCheckbox");
  ASSERT_TRUE(Until([&] { return nav->IsLoading(); }));
  // Taken once the overlay is seen to be up, so the start may be late by about one step.
  double up = now();
  // The coarser step of 0.25 fits within the tolerance of 0.5 below.
  ASSERT_TRUE(Until([&] { return !nav->IsLoading(); }, 0.25));
  EXPECT_NEAR(now() - up, SearchController::OVERLAY_LIMIT_SECONDS, 0.5);
  EXPECT_EQ(harness->Screen(), "SearchCheckbox");
  // The brands are still listed, so the buyer can choose again or go back.
  EXPECT_GT(nav->GetInterface<SearchListView>("SearchCheckbox")->visibleCount(), 0);
  ASSERT_TRUE(harness->Tap("Canvas/SearchCheckbox/TopBar/BackButton"));
  EXPECT_EQ(harness->Screen(), "Search");
  // The seventh try is answered: the models are in, and the buyer stays where they went.
  ASSERT_TRUE(Until([&] { return Calls("Search/getModels").size() == 7 && Idle(); }, 0.25));
  // Leaves time for a delayed change of page to show itself before the screen is checked.
  harness->Advance(1);
  EXPECT_EQ(harness->Screen(), "Search");
  EXPECT_FALSE(c->fullSearchCategory.model_category.empty());
  EXPECT_FALSE(nav->IsLoading());

  harness->sim()->Script("Search/getOptionals", unreadable);
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "AdvancedSearch/ButtonDown"));
  // Pressed through its component, not tapped at a place on screen.
  harness->Find(std::string(PARAMS) + "AdvancedSearchContainer/OptionsCell")->GetComponent<SearchCell>()->selectButton->Press();
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchOptions" && nav->IsLoading(); }));
  up = now();
  ASSERT_TRUE(Until([&] { return !nav->IsLoading(); }, 0.25));
  EXPECT_NEAR(now() - up, SearchController::OVERLAY_LIMIT_SECONDS, 0.5);
  // The page builds its three cells even though their lists never arrived in readable form.
  EXPECT_EQ(nav->GetInterface<SearchOptionsView>("SearchOptions")->searchCells.size(), 3u);
  ASSERT_TRUE(harness->Tap("Canvas/SearchOptions/TopBar/BackButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "Search"; }));
}

// Covers which brand rows are listed, how typed text narrows them, and when a choice moves on to
// the models.
TEST_F(SearchTest, ListPageSearchBoxAndZeroCounts) {
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "BrandCell/SelectButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchCheckbox"; }));
  auto* list = nav->GetInterface<SearchListView>("SearchCheckbox");
  auto& brands = *c->GetCategory(Category::Brand);
  int withMatches = 0;
  // The comparison adds 1 for each brand with a count above zero; brands without matches get no
  // visible row.
  for (const auto& b : brands) withMatches += b.quantity > 0;
  EXPECT_EQ(list->visibleCount(), withMatches);
  // The search box appears just when the rows outnumber the threshold; a list exactly at the
  // threshold has none.
  EXPECT_EQ(list->searchInput()->object().activeSelf(), withMatches > SearchListView::SEARCH_BOX_THRESHOLD);
  ASSERT_FALSE(brands.empty());
  // Any letter case matches; quotes, "%" and other scripts are plain text.
  const std::string name = brands[0].nome;
  // Typed in capitals to show that letter case does not matter.
  list->FilterRows(searchtext::Upper(name.substr(0, 2)));
  // A row whose text matches still stays hidden if its brand has no vehicles.
  EXPECT_EQ(list->cells()[0].Get()->activeSelf(), brands[0].quantity > 0);
  for (const std::string q : {"\"", "'; DROP", "%", "ção", "日本"}) {
    list->FilterRows(q);
    for (const auto& h : list->cells()) {
      Object* row = h.Get();
      // A query may match nothing, which is fine: the rule is that whatever row stays has the text
      // in its title.
      if (!row || !row->activeSelf()) continue;
      const std::string title = searchtext::Lower(row->Find("TitleText")->GetComponent<Text>()->text());
      EXPECT_NE(title.find(searchtext::Lower(q)), std::string::npos) << q;
    }
  }
  list->FilterRows("");
  for (const auto& h : list->cells()) EXPECT_TRUE(h.Get()->activeSelf());

  // Unchoosing never moves on to the models; choosing does.
  brands[0].active = true;
  c->AddActiveValue(Category::Brand, brands[0]);
  // The brand was chosen from code, so the page is set up again to take it in before it is
  // unchosen.
  list->Initialize();
  list->OnToggle(0, false);
  // Gives a delayed move to the models time to happen, so that its absence means something.
  harness->Advance(1.0);
  EXPECT_EQ(harness->Screen(), "SearchCheckbox");
  EXPECT_TRUE(c->activeSearch.brand.empty());
  EXPECT_EQ(Label("Canvas/SearchCheckbox/SelectAllButton/Text"), "SELECT ALL");
  list->OnToggle(0, true);
  // One chosen brand is not the whole list, so the button still offers to select the rest.
  EXPECT_EQ(Label("Canvas/SearchCheckbox/SelectAllButton/Text"), "SELECT ALL");
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchRadio" && !nav->IsLoading(); }));
}

// Covers the optional filters: the lists load when the page opens, and choices already in force
// show in its cells when it opens again.
TEST_F(SearchTest, OptionalFiltersFillThenCount) {
  ASSERT_TRUE(harness->Tap(std::string(PARAMS) + "AdvancedSearch/ButtonDown"));
  EXPECT_TRUE(Shown(std::string(PARAMS) + "AdvancedSearchContainer"));
  // The row lies below the fold of the scroll view: its button is pressed as a tap would.
  harness->Find(std::string(PARAMS) + "AdvancedSearchContainer/OptionsCell")->GetComponent<SearchCell>()->selectButton->Press();
  ASSERT_TRUE(Until([&] { return harness->Screen() == "SearchOptions"; }));
  ASSERT_TRUE(Idle());
  // Refers to the vector and not to its entries, so it stays valid when the second opening
  // refreshes the list.
  auto& security = c->fullSearchCategory.security_category;
  ASSERT_GE(security.size(), 2u);
  for (int i : {0, 1}) {
    security[i].active = true;
    c->AddActiveValue(Category::Security, security[i]);
  }
  auto* options = nav->GetInterface<SearchOptionsView>("SearchOptions");
  // The page is left and opened again, because the choices were made from code and its cells fill
  // on opening.
  nav->SetInterface("Search", false, true);
  nav->SetInterface("SearchOptions", true, true);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(options->searchCells.size(), 3u);
  EXPECT_EQ(Label("Canvas/SearchOptions/ScrollView/Viewport/Content/SecurityCell/SelectionText"),
            searchtext::Upper(security[0].nome) + ", " + searchtext::Upper(security[1].nome));
  // One request for each of the two openings.
  EXPECT_EQ(Calls("Search/getOptionals").size(), 2u);
  EXPECT_EQ(security.size(), c->fullSearchCategory.security_category.size());
}

}  // namespace
}  // namespace varko::test
