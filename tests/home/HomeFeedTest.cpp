/*
 * Runs the home screen, its vehicle feed, the favourites and the notification card in the real app
 * against the in-process simulator. Tests put records into the simulator's state or script its
 * next replies, reopen a screen so that it loads again, wait until the network is quiet, and then
 * check the widgets, the request log and the fake vehicle page. Scripts and state have to be in
 * place before the action that triggers the request. Resetting the simulator empties its log and
 * state, so counts start again from there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/AccountManager.h"
#include "core/app/AppContext.h"
#include "core/app/ContentManager.h"
#include "core/app/VehiclePageContract.h"
#include "tests/support/FakeVehiclePage.h"
#include "core/net/Database.h"
#include "core/net/VehicleManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ListUtils.h"
#include "home/FavoriteView.h"
#include "home/HomeView.h"
#include "home/lists/VehicleCell.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toast.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"
#include "tests/home/HomeFakes.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/ScriptedReply.h"
#include "tools/operator-sim/endpoints/BuyerControls.h"
#include "tools/operator-sim/endpoints/BuyerState.h"

namespace varko::test {
namespace {

namespace fs = std::filesystem;
using operator_sim::ScriptedReply;
namespace buyer_state = operator_sim::buyer_state;

// The real program against the simulator, carried to an idle home screen.
class HomeFeedTest : public ::testing::Test {
 protected:
  // Waits for Home first, because its view is looked up by path, and ends only when the first feed
  // load is over, so tests start with nothing travelling.
  void SetUp() override {
    AppHarness::Options o;
    o.startSimulator = true;
    harness = std::make_unique<AppHarness>(o);
    ASSERT_TRUE(harness->Start("Main"));
    ASSERT_TRUE(Until([&] { return harness->Screen() == "Home"; }));
    home = harness->Find("Canvas/Home")->GetComponent<HomeView>();
    ASSERT_TRUE(home);
    // Stands in for the vehicle page: it keeps the list and ids it was given and a record of what
    // was opened.
    harness->app()->Provide<VehiclePageContract>(page);
    ASSERT_TRUE(Idle());
  }
  // The harness is taken down here, while the fake page that the app was given still exists;
  // members are destroyed only after TearDown.
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
  }

  bool Until(const std::function<bool()>& done) { return RunWithNetwork(*harness, done, 0.05); }
  // No request in flight, no loading overlay, no page loading.
  bool Idle() {
    // All three are needed: the overlay can be hidden while a page still loads, and a request can
    // travel without either of them showing.
    return Until([&] {
      return !harness->navigator()->IsLoading() && !home->loading() &&
             harness->app()->GetDatabase()->RequestsInFlight() == 0;
    });
  }
  // Every feed cell on screen holds its thumbnail or gave up on it.
  bool ThumbnailsSettled() {
    return Until([&] {
      // A live entry may have lost its object or be inactive, and such cells are passed over. With
      // no cells at all the wait ends at once, so callers that need pictures check for them
      // separately.
      for (auto& [i, h] : Feed()->liveCells())
        if (Object* o = h.Get(); o && o->activeInHierarchy() && o->GetComponent<VehicleCell>()->isLoading()) return false;
      return true;
    });
  }
  // Sets the current user directly, without a sign-in request. Id 1 is the user under which the
  // tests store favourites, recents and notifications. An open home screen does not change by this
  // alone; it has to be reopened.
  void SignIn() {
    DatabaseModel::User ana;
    ana.id = 1;
    ana.name = "Ana Clara Souza";
    ana.email = "ana.souza@example.com";
    harness->app()->Manager<AccountManager>()->currentUser = ana;
  }
  // Goes through the menu so that Home really closes and opens again, which makes it ask for its
  // ids, first page and card anew.
  void ReopenHome() {
    harness->navigator()->SetInterface("Menu", false, true);
    harness->navigator()->SetInterface("Home", false, true);
    ASSERT_TRUE(Idle());
  }
  RecyclingListView* Feed() const { return home->offerVehiclesScroll(); }
  Object* Part(const std::string& path) const { return harness->Find("Canvas")->Find("Home/ScrollView/Viewport/Content/" + path); }
  std::string Label(const std::string& path) const { return Part(path)->GetComponent<Text>()->text(); }
  // Copies the log into the fixture and returns pointers into that copy. The next call replaces
  // the copy, so pointers from an earlier call must not be used after it.
  std::vector<const operator_sim::SimRequest*> Calls(const std::string& endpoint) {
    _log = harness->sim()->Log();
    std::vector<const operator_sim::SimRequest*> out;
    for (const auto& r : _log)
      if (r.endpoint == endpoint) out.push_back(&r);
    return out;
  }
  // Reads the ids a page request asked for, in order. A request without the field, or without
  // int_values in it, gives an empty list.
  std::vector<int> PageIds(const operator_sim::SimRequest& r) {
    auto page = nlohmann::json::parse(r.Field("vehicle_ids").value_or("{}"));
    return page.value("int_values", std::vector<int>{});
  }
  // Scrolls the feed to its end until nothing more is asked.
  void ScrollFeedToTheEnd() {
    // The rounds are bounded, so a feed that kept asking could not hang the test. Rounds after the
    // last page ask for nothing and do no harm.
    for (int i = 0; i < 20; ++i) {
      // In the feed 1 is the end and 0 the start, the reverse of the page's own ScrollRect, where
      // 1 is the top.
      Feed()->SetNormalizedPosition(1);
      harness->Frame(2);
      ASSERT_TRUE(Idle());
    }
  }
  // A JSON string is stored as its bare text and anything else is dumped. That lets a test pass
  // ready-made JSON text, or text that is not JSON at all.
  void AddNotification(const nlohmann::json& content) {
    buyer_state::AddNotification(harness->sim()->State(), 1, 1, content.is_string() ? content.get<std::string>() : content.dump());
  }

  std::unique_ptr<AppHarness> harness;
  HomeView* home = nullptr;
  FakeVehiclePage page;
  std::vector<operator_sim::SimRequest> _log;
};

TEST_F(HomeFeedTest, SignedOutHomeShowsTheChoiceAndAShuffledFeedWithPricesInTheCountrysCurrency) {
  EXPECT_TRUE(Part("Choice")->activeSelf());
  EXPECT_TRUE(Part("VarkoInfo")->activeSelf());
  for (const char* hidden : {"UserInfo", "Favorite", "PendingAnnounce", "Notification"})
    EXPECT_FALSE(Part(hidden)->activeSelf()) << hidden;
  EXPECT_TRUE(Calls("User/getRecentsCache").empty()) << "nobody signed in";
  EXPECT_TRUE(Calls("Notification/getByType").empty());
  ASSERT_EQ(Calls("Search/getLastVehicles").size(), 1u);
  // Signed out, the requests carry -1 as the user.
  EXPECT_EQ(Calls("Search/getLastVehicles")[0]->Field("user_id"), "-1");
  EXPECT_EQ(Calls("Search/getVehicles")[0]->Field("user_id"), "-1");
  EXPECT_EQ(home->offerVehicleList->results.size(), 20u);
  EXPECT_EQ(Feed()->totalCount(), 20);

  ASSERT_TRUE(ThumbnailsSettled());
  int withPicture = 0;
  for (auto& [i, h] : Feed()->liveCells()) {
    auto* cell = h.Get()->GetComponent<VehicleCell>();
    // The live cells are keyed by their position in the list, so each must show the record at that
    // same index; a recycled cell that kept an old record would fail here.
    const auto& record = home->offerVehicleList->results[static_cast<size_t>(i)];
    EXPECT_EQ(cell->cellInfo.id, record.id) << "cell " << i;
    EXPECT_EQ(h.Get()->name(), "VehicleCell" + std::to_string(i));
    const std::string price = h.Get()->Find("Info/ValueText")->GetComponent<Text>()->text();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the currency sign and a no-break space, which keeps the price on one line.
    EXPECT_EQ(price.rfind("R$\u00a0", 0), 0u) << price;
    withPicture += cell->cellMainTexture() ? 1 : 0;
  }
  // A settled thumbnail may be one that was given up, so this makes sure that some pictures really
  // arrived.
  EXPECT_GE(withPicture, 2);
}

TEST_F(HomeFeedTest, SignedInHomeGreetsShowsTheCardAndRunsTheStartUpOnce) {
  SignIn();
  // Stored before Home is reopened, since the card is asked for on opening.
  AddNotification(R"({"title":"Baixou o preço!","mainText":"Veja a oferta","confirmButtonText":"ver oferta","action":1,"vehicleId":1002})");
  ReopenHome();
  EXPECT_TRUE(harness->context().appWasInit);
  std::string hello = harness->app()->GetLocalizationManager()->GetValue("hello-user");
  // The three characters of the placeholder give way to the first name alone, though the user's
  // full name is "Ana Clara Souza".
  hello.replace(hello.find("{0}"), 3, "Ana");
  EXPECT_EQ(Label("UserInfo/NameText"), hello);
  EXPECT_FALSE(Part("Choice")->activeSelf());
  ASSERT_TRUE(Part("Notification")->activeSelf());
  EXPECT_EQ(Label("Notification/Title/Text"), "Baixou o preço!");
  EXPECT_EQ(Label("Notification/Text1"), "Veja a oferta");
  // The label is shown in capitals, though the content has it in small letters.
  EXPECT_EQ(Label("Notification/ConfirmButton/Text"), "VER OFERTA");
  // The content gives no second text, so that line of the card is hidden rather than left empty.
  EXPECT_FALSE(Part("Notification/Text2")->activeSelf());
  // One call in all: the opening before the sign-in asked for no recents, and the one after it
  // asked once.
  ASSERT_EQ(Calls("User/getRecentsCache").size(), 1u);
  EXPECT_EQ(Calls("Search/getLastVehicles").back()->Field("user_id"), "1");
}

TEST_F(HomeFeedTest, EndlessScrollingAsksEveryPageOnceAndNothingPastTheLastId) {
  ScrollFeedToTheEnd();
  const size_t listed = home->offerVehicle_ids->values.size();
  // At least three pages are needed, or the test would say little about scrolling.
  ASSERT_GE(listed, 60u);
  const auto pages = Calls("Search/getVehicles");
  // Adding 19 before dividing rounds up: 60 ids make 79 / 20 = 3 pages, and 61 make 80 / 20 = 4.
  ASSERT_EQ(pages.size(), (listed + 19) / 20) << "pages of 20 and the rest";
  // The multiset keeps repeats. If both it and the plain set below have as many entries as there
  // are ids, no id was asked for twice and none was left out.
  std::multiset<int> asked;
  for (auto* p : pages) {
    auto ids = PageIds(*p);
    asked.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(asked.size(), listed);
  EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), listed) << "no id asked twice";
  EXPECT_EQ(home->offerVehicleList->results.size(), listed);
  EXPECT_EQ(Feed()->totalCount(), static_cast<int>(listed));
  // The ids still to be asked for are taken from int_values page by page, while values keeps the
  // full list; an empty int_values means the end was reached.
  EXPECT_TRUE(home->offerVehicle_ids->int_values.empty());
  EXPECT_EQ(page.list, home->offerVehicleList) << "the vehicle page walks the feed's own list";
  EXPECT_EQ(page.ids, home->offerVehicle_ids);
}

TEST_F(HomeFeedTest, TheFeedOrderFollowsTheSeededRandomSource) {
  // The seed has to be set before reopening, because the ids are shuffled when they arrive.
  home->controller()->SeedRandom(99);
  ReopenHome();
  // Works on a copy: MakeInt fills int_values from the full list, which would disturb the screen's
  // own list of ids still to be asked for.
  DatabaseModel::ObjectList expected = *home->offerVehicle_ids;
  expected.MakeInt();
  std::mt19937 same(99);
  // A second generator with the same seed, used on the same ids in the same starting order, must
  // give the same shuffle.
  IListExtensions::Shuffle(expected.int_values, same);
  const auto firstPage = PageIds(*Calls("Search/getVehicles").back());
  EXPECT_EQ(firstPage, std::vector<int>(expected.int_values.begin(), expected.int_values.begin() + 20));
}

TEST_F(HomeFeedTest, BackToTopShowsNearTheBottomAndTakesThePageToItsTop) {
  auto* main = harness->Find("Canvas/Home/ScrollView")->GetComponent<ScrollRect>();
  Object* button = harness->Find("Canvas")->Find("Home/BackToTopButton");
  // The same position, 0.12, expects a hidden button at first and a visible one later. It appears
  // somewhere below 0.12 and goes only above it, so small movements near the limit do not make it
  // flicker. The order of the steps matters.
  for (auto [position, shown] : std::vector<std::pair<float, bool>>{{0.12f, false}, {0.09f, true}, {0.12f, true}, {0.16f, false}}) {
    main->SetVerticalNormalizedPosition(position);
    harness->Frame(2);
    EXPECT_EQ(button->activeSelf(), shown) << position;
  }
  main->SetVerticalNormalizedPosition(0);
  harness->Frame(2);
  ASSERT_TRUE(harness->Tap("Canvas/Home/BackToTopButton"));
  harness->Frame(2);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_NEAR(main->verticalNormalizedPosition(), 1, 0.01);
}

TEST_F(HomeFeedTest, FavouritesMarkedOnTheFavouritesScreenShowInTheCarouselAndBack) {
  SignIn();
  harness->navigator()->SetInterface("Favorite", false, true);
  auto* favorites = harness->Find("Canvas/Favorite")->GetComponent<FavoriteView>();
  ASSERT_TRUE(Until([&] { return !harness->navigator()->IsLoading(); }));
  EXPECT_TRUE(harness->Find("Canvas")->Find("Favorite/NoFavoriteText")->activeSelf());
  int answered = 0;
  for (int id : {1003, 1007, 1012}) {
    // Counts only successful answers, so a refused mark would leave the wait below to fail.
    favorites->controller()->addFavorite([&](bool ok) { answered += ok; }, 1, id);
    // Each mark is answered before the next is sent, which fixes the order on the server. The
    // expected counts are 1 for 1003, 2 for 1007 and 3 for 1012.
    ASSERT_TRUE(Until([&] { return answered == (id == 1003 ? 1 : id == 1007 ? 2 : 3); }));
  }
  EXPECT_EQ(buyer_state::Favorites(harness->sim()->State(), 1), (std::vector<int>{1003, 1007, 1012}));
  // The screen was opened while the list was empty; leaving and returning makes it load the list
  // again.
  harness->navigator()->SetInterface("Menu", false, true);
  harness->navigator()->SetInterface("Favorite", false, true);
  ASSERT_TRUE(Until([&] { return favorites->cells().size() == 3 && !harness->navigator()->IsLoading(); }));
  EXPECT_FALSE(harness->Find("Canvas")->Find("Favorite/NoFavoriteText")->activeSelf());
  std::vector<int> shown, indexes;
  for (auto* cell : favorites->cells()) {
    shown.push_back(cell->cellInfo.id);
    indexes.push_back(cell->cellIndex);
    Object* seal = cell->gameObject()->Find("Info/Image/SealContainer/Warranted");
    EXPECT_EQ(seal->activeSelf(), cell->cellInfo.garantia_varko);
    if (seal->activeSelf()) {
      EXPECT_EQ(seal->Find("Text")->GetComponent<Text>()->text(),
                harness->app()->GetLocalizationManager()->GetValue("seal-varko-warranty"));
    }
  }
  // The cells keep the order in which the favourites were marked, and their indexes count from 0.
  EXPECT_EQ(shown, (std::vector<int>{1003, 1007, 1012}));
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Calls("Favorite/getFavoriteVehicles").back()->Field("language"), "pt_br");

  // A tap opens the vehicle page without further pages, from the favourites.
  favorites->cells()[1]->OpenVehicle();
  // The second cell has index 1, and that index is passed on as the position in the list, so the
  // vehicle page can walk the neighbours.
  ASSERT_FALSE(page.opened.empty());
  EXPECT_EQ(page.opened.back().vehicleId, 1007);
  EXPECT_EQ(page.opened.back().previousInterface, "Favorite");
  EXPECT_EQ(page.opened.back().currentVehiclePos, 1);
  EXPECT_FALSE(page.opened.back().needToLoadMoreVehicles);
  EXPECT_EQ(harness->Screen(), "BuyerVehicle");

  // The home carousel: the first favourite, and next / previous wrap around.
  ReopenHome();
  ASSERT_TRUE(Part("Favorite")->activeSelf());
  VehicleCell* carousel = home->favoriteCell();
  EXPECT_EQ(carousel->cellInfo.id, 1003);
  EXPECT_EQ(carousel->cellIndex, 0);
  // One step back from index 0 lands on the last of three, index 2, and one step forward from
  // there is 0 again.
  home->PreviousFavorite();
  EXPECT_EQ(carousel->cellInfo.id, 1012);
  EXPECT_EQ(carousel->cellIndex, 2);
  home->NextFavorite();
  EXPECT_EQ(carousel->cellInfo.id, 1003);
  carousel->mainButton()->Press();
  EXPECT_EQ(page.list, home->favoriteVehicles);
  EXPECT_FALSE(page.opened.back().needToLoadMoreVehicles) << "the carousel's cell stands alone";
}

// A readable reply that lists nothing (no "results", or null) shows the empty text once and asks
// no more; an unreadable one is asked again until the list arrives.
TEST_F(HomeFeedTest, AFavouritesReplyWithoutItsListShowsTheEmptyTextAndAsksNoMore) {
  SignIn();
  auto* favorites = harness->Find("Canvas")->Find("Favorite")->GetComponent<FavoriteView>();
  Object* empty = harness->Find("Canvas")->Find("Favorite/NoFavoriteText");
  for (const auto& reply : {ScriptedReply::Record(nlohmann::ordered_json::object()),
                            ScriptedReply::Record({{"results", nullptr}})}) {
    // Empties the log as well, so the count of one below belongs to this reply alone. The user
    // stays signed in, as that is kept in the app.
    harness->sim()->Reset();
    harness->sim()->Script("Favorite/getFavoriteVehicles", {reply});
    harness->navigator()->SetInterface("Favorite", false, true);
    ASSERT_TRUE(Until([&] { return !harness->navigator()->IsLoading() && empty->activeSelf(); }));
    // Gives a mistaken repeat the time to show up before the requests are counted.
    harness->Advance(5);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_TRUE(favorites->cells().empty());
    EXPECT_EQ(Calls("Favorite/getFavoriteVehicles").size(), 1u) << "nothing listed is an answer, not a fault";
    harness->navigator()->SetInterface("Menu", false, true);
  }
  harness->sim()->Reset();
  // Added after the reset, which would have removed it.
  buyer_state::AddFavorite(harness->sim()->State(), 1, 1003);
  // Unlike a missing or null list, a number in place of the list counts as unreadable. Two bad
  // replies and the normal one make the three requests expected below.
  harness->sim()->Script("Favorite/getFavoriteVehicles",
                         {ScriptedReply::Garbage(), ScriptedReply::Record({{"results", 7}})});
  harness->navigator()->SetInterface("Favorite", false, true);
  ASSERT_TRUE(Until([&] { return favorites->cells().size() == 1 && !harness->navigator()->IsLoading(); }));
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_EQ(Calls("Favorite/getFavoriteVehicles").size(), 3u);
}

TEST_F(HomeFeedTest, OneFavouriteHasNoNextOrPreviousAndOpensAlone) {
  SignIn();
  buyer_state::AddFavorite(harness->sim()->State(), 1, 1005);
  ReopenHome();
  ASSERT_TRUE(Part("Favorite")->activeSelf());
  EXPECT_FALSE(Part("Favorite/Content/NextButton")->activeSelf());
  EXPECT_FALSE(Part("Favorite/Content/PreviousButton")->activeSelf());
  // An index of -1 means that the vehicle has no neighbours to step to, on the carousel and on the
  // favourites screen alike.
  EXPECT_EQ(home->favoriteCell()->cellIndex, -1);
  harness->navigator()->SetInterface("Favorite", false, true);
  auto* favorites = harness->Find("Canvas/Favorite")->GetComponent<FavoriteView>();
  ASSERT_TRUE(Until([&] { return favorites->cells().size() == 1; }));
  EXPECT_EQ(favorites->cells()[0]->cellIndex, -1);
}

TEST_F(HomeFeedTest, EveryCardAction) {
  SignIn();
  // Builds a card's content from fixed texts, and extra adds its own keys or replaces them.
  auto content = [](const nlohmann::json& extra) {
    nlohmann::json c = {{"title", "T"}, {"mainText", "M"}, {"confirmButtonText", "ok"}};
    c.update(extra);
    return c;
  };
  // Requires a visible card, presses its button directly and runs two frames so that the immediate
  // effects are in place.
  auto confirm = [&] {
    ASSERT_TRUE(Part("Notification")->activeSelf());
    Part("Notification/ConfirmButton")->GetComponent<Button>()->Press();
    harness->Frame(2);
  };

  // No action, or one that is not known: the card stays and the server is asked again 10 s later.
  for (const nlohmann::json& extra : {nlohmann::json::object(), nlohmann::json{{"action", 5}}}) {
    harness->sim()->Reset();
    SignIn();
    AddNotification(content(extra));
    ReopenHome();
    // Taken before the press, so the checks below count only requests made after it.
    const size_t checks = Calls("Notification/getByType").size();
    confirm();
    EXPECT_TRUE(Part("Notification")->activeSelf());
    // 9.5 s is just short of the 10 s pause, and one more second takes the clock to 10.5 s, past
    // it, so exactly one further request is expected.
    harness->Advance(9.5, 0.1);
    EXPECT_EQ(Calls("Notification/getByType").size(), checks);
    harness->Advance(1, 0.1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Calls("Notification/getByType").size(), checks + 1) << extra.dump();
  }

  // Action 1, given as a text: viewed, the card hides, the vehicle page opens alone.
  harness->sim()->Reset();
  // The vehicle id is a text here as well, and it must reach the vehicle page as the number 1002.
  AddNotification(content({{"action", "1"}, {"vehicleId", "1002"}}));
  ReopenHome();
  confirm();
  ASSERT_TRUE(Idle());
  ASSERT_EQ(Calls("Notification/setViewed").size(), 1u);
  EXPECT_FALSE(Part("Notification")->activeSelf());
  ASSERT_FALSE(page.opened.empty());
  EXPECT_EQ(page.opened.back().vehicleId, 1002);
  // A vehicle opened from a card belongs to no list, hence -1 and no further pages.
  EXPECT_EQ(page.opened.back().currentVehiclePos, -1);
  EXPECT_EQ(page.opened.back().previousInterface, "Home");
  EXPECT_FALSE(page.opened.back().needToLoadMoreVehicles);

  // The server refuses the mark: the notification is not done, its card is still there.
  harness->sim()->Reset();
  AddNotification(content({{"action", 1}, {"vehicleId", 1002}}));
  ReopenHome();
  // The script goes in after the reset, which would have dropped it, and before the press that
  // sends the mark.
  harness->sim()->Script("Notification/setViewed",
                         {ScriptedReply::Record({{"success", false}, {"message", "not-viewed"}})});
  confirm();
  ASSERT_TRUE(Idle());
  ASSERT_EQ(Calls("Notification/setViewed").size(), 1u);
  EXPECT_TRUE(Part("Notification")->activeSelf());

  // Actions 2 to 4 addressed to someone else: refused with a toast, back on the home screen.
  for (int action : {2, 3, 4}) {
    harness->sim()->Reset();
    // User 77 is not the signed-in user 1. The other fields are filled in, so the addressee is
    // what the refusal turns on.
    AddNotification(content({{"action", action}, {"vehicleId", 1002}, {"userId", 77}, {"contractUrl", "https://x"},
                             {"registerId", 5}, {"requestId", 6}}));
    ReopenHome();
    auto& toasts = UiSystem::Of(harness->runtime()).toasts();
    // Shown toasts pile up from one round to the next, so the new one is counted from here.
    const size_t before = toasts.shown().size();
    confirm();
    ASSERT_EQ(toasts.shown().size(), before + 1) << action;
    EXPECT_EQ(toasts.shown().back().text,
              harness->app()->GetLocalizationManager()->GetValue("invalid-user-notification"));
    EXPECT_EQ(harness->Screen(), "Home");
  }

  // Actions 2 to 4 for the signed-in user (1) start their document flow: the server is asked, then
  // the document screen, which no area provides yet, says so in a toast and in the log. A document
  // for "whoever is signed in" (0) is refused: only its exact addressee opens it.
  struct Document {
    // The action written into the card's content.
    int action;
    // The addressee: 1 is the signed-in user and 0 means nobody in particular.
    int userId;
    const char* expected;  // the toast
  };
  for (const Document& d : {Document{2, 1, "feature-not-available"}, Document{3, 1, "feature-not-available"},
                            Document{3, 0, "invalid-user-notification"}, Document{4, 1, "feature-not-available"},
                            Document{4, 0, "invalid-user-notification"}}) {
    harness->sim()->Reset();
    AddNotification(content({{"action", d.action}, {"vehicleId", 1002}, {"userId", d.userId},
                             {"contractUrl", "https://contract.localhost/contract/5.pdf"}, {"registerId", 5},
                             {"requestId", 6}}));
    // The registration that the card names by registerId 5, owned by user 1. It is saved in each
    // round because the reset clears it.
    harness->sim()->State().SaveRegistration({{"id", 5}, {"app_user_id", 1}});
    ReopenHome();
    std::string logged;
    // The sink writes into a variable of this loop round, so the former sink has to be put back
    // before the round ends.
    auto previous = Log::SetSink([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    auto& toasts = UiSystem::Of(harness->runtime()).toasts();
    const size_t before = toasts.shown().size();
    confirm();
    // An accepted document asks the server first, so its toast comes only after network activity;
    // a refused one is there already.
    ASSERT_TRUE(harness->RunUntilNetworked([&] { return toasts.shown().size() == before + 1; })) << d.action;
    Log::SetSink(previous);
    EXPECT_EQ(toasts.shown().back().text, harness->app()->GetLocalizationManager()->GetValue(d.expected));
    // The refused documents stop at the check of the addressee and do not get as far as the
    // document screen, so no such line is expected for them.
    if (d.userId != 0) {
      EXPECT_NE(logged.find("not available yet: DocumentScreenContract::ReadFile"), std::string::npos) << logged;
    }
    EXPECT_EQ(harness->Screen(), "Home");
  }

  // A content that is not JSON: no card and no recheck.
  home->HideNotification();
  harness->sim()->Reset();
  AddNotification(nlohmann::json("not json at all"));
  ReopenHome();
  EXPECT_FALSE(Part("Notification")->activeSelf());
  const size_t checks = Calls("Notification/getByType").size();
  // 11 s is longer than the 10 s pause, so a planned recheck would have been seen.
  harness->Advance(11, 0.1);
  EXPECT_EQ(Calls("Notification/getByType").size(), checks);
}

TEST_F(HomeFeedTest, ALateThumbnailNeverShowsInACellGivenAnotherVehicle) {
  ASSERT_TRUE(ThumbnailsSettled());
  // A cell of its own, off every list: first vehicle A, then at once vehicle B, neither cached.
  Object* o = harness->runtime().InstantiateTemplate("UI/VehicleCell", harness->Find("Canvas/Home"));
  auto* cell = o->GetComponent<VehicleCell>();
  DatabaseModel::VehicleCellDetails a, b;
  ScrollFeedToTheEnd();
  // The last two records of the full list serve as A and B, so the feed has to be scrolled to its
  // end first.
  const size_t last = home->offerVehicleList->results.size() - 1;
  a = home->offerVehicleList->results[last - 1];
  b = home->offerVehicleList->results[last];
  // Removes the stored pictures. Otherwise A's could be there at once and there would be no late
  // answer to test.
  fs::remove_all(fs::path(ContentManager::TempPath(harness->runtime())) / "vehicles");
  cell->Initialize(a);
  // Follows at once, while A's picture is still on its way. If A's answer were not matched against
  // the vehicle the cell now holds, it could overwrite B's picture.
  cell->Initialize(b);
  ASSERT_TRUE(Until([&] { return !cell->isLoading(); }));
  ASSERT_TRUE(cell->cellMainTexture());
  auto* vm = harness->app()->GetVehicleManager();
  // Fills imageLink, which is needed to look up the stored picture.
  b.GenerateLink(AppContext::Of(harness->runtime()).imageHost);
  auto expected = vm->ReadVehicleImage(VehicleManager::VehicleImageType::CELL, b.id, b.imageLink);
  ASSERT_TRUE(expected);
  EXPECT_EQ(cell->cellMainTexture()->Pixels(), expected->Pixels()) << "the picture is B's";
  a.GenerateLink(AppContext::Of(harness->runtime()).imageHost);
  auto other = vm->ReadVehicleImage(VehicleManager::VehicleImageType::CELL, a.id, a.imageLink);
  // A's picture may or may not have been stored by then, so the two are compared only if it was.
  if (other) {
    EXPECT_NE(cell->cellMainTexture()->Pixels(), other->Pixels());
  }
}

TEST_F(HomeFeedTest, MemoryIsFreedAtEveryFiftiethReleasedThumbnail) {
  Runtime& rt = harness->runtime();
  HomeController* c = home->controller();
  // Cells may have reported releases while the screen started, so the count is set to zero first.
  c->ResetTexturesToUnload();
  const int before = ContentManager::cleanMemoryCount(rt);
  // 49 releases are one short of the limit; the fiftieth, below, frees memory once and starts the
  // count again at 0.
  for (int i = 0; i < 49; ++i) c->AddTextureToUnload();
  EXPECT_EQ(ContentManager::cleanMemoryCount(rt), before);
  EXPECT_EQ(c->texturesToUnload(), 49);
  c->AddTextureToUnload();
  EXPECT_EQ(ContentManager::cleanMemoryCount(rt), before + 1);
  EXPECT_EQ(c->texturesToUnload(), 0);

  // Cells refilled while scrolling report the thumbnails they let go.
  ASSERT_TRUE(ThumbnailsSettled());
  ScrollFeedToTheEnd();
  ASSERT_TRUE(ThumbnailsSettled());
  Feed()->SetNormalizedPosition(0);
  harness->Frame(3);
  // Adds up all releases since then. Each further cleaning stands for 50, and the 1 taken off is
  // the cleaning forced above. With 3 on the counter and one more cleaning the sum is 3 + 50 = 53.
  // The counter alone could read 0 just after a cleaning.
  EXPECT_GT(c->texturesToUnload() + (ContentManager::cleanMemoryCount(rt) - before - 1) * 50, 0);
}

TEST_F(HomeFeedTest, TheCacheKeepsOnlyTheRecentlyViewedVehiclesPictures) {
  const fs::path root = fs::path(ContentManager::TempPath(harness->runtime())) / "vehicles";
  // Both vehicles get the same folders, each with a file, so any difference afterwards comes from
  // the list of recents.
  for (const char* id : {"12", "34"})
    for (const char* kind : {"cell", "chat", "gallery/thumb", "gallery/full", "flaws", "exterior_360/full"}) {
      fs::create_directories(root / id / kind);
      std::ofstream(root / id / kind / "a.jpg") << "x";
    }
  SignIn();
  // Only 12 counts as recently viewed. The list is asked for when a signed-in user opens Home, so
  // it is set before reopening.
  buyer_state::SetRecents(harness->sim()->State(), 1, {12});
  ReopenHome();
  for (const char* kind : {"cell", "chat", "gallery/thumb", "flaws", "exterior_360/full"})
    EXPECT_TRUE(fs::exists(root / "12" / kind)) << kind;
  // A vehicle that is not recent keeps its small cell and chat pictures and loses the gallery,
  // flaw and 360 folders.
  EXPECT_TRUE(fs::exists(root / "34" / "cell"));
  EXPECT_TRUE(fs::exists(root / "34" / "chat"));
  for (const char* kind : {"gallery", "flaws", "exterior_360"}) EXPECT_FALSE(fs::exists(root / "34" / kind)) << kind;
}

TEST_F(HomeFeedTest, BadRepliesHaveTheirOutcomes) {
  auto* sim = harness->sim();
  sim->Reset();
  // Ids with duplicates, unknown and negative ones: each known vehicle once.
  sim->Script("Search/getLastVehicles",
              {ScriptedReply::Record({{"values", {{{"id", 1002}, {"nome", ""}}, {{"id", -4}, {"nome", ""}},
                                                  {{"id", 1002}, {"nome", ""}}, {{"id", 99999}, {"nome", ""}},
                                                  {{"id", 1003}, {"nome", ""}}}}})});
  ReopenHome();
  const auto page = PageIds(*Calls("Search/getVehicles").back());
  // Five entries come down to three: the second 1002 and the negative id go, while 99999 is still
  // asked for, since only the server can tell that it is unknown.
  EXPECT_EQ(std::set<int>(page.begin(), page.end()), (std::set<int>{1002, 1003, 99999}));
  // The set above would hide a repeated id, so the plain length is checked too.
  EXPECT_EQ(page.size(), 3u);
  std::set<int> shown;
  for (auto& v : home->offerVehicleList->results) shown.insert(v.id);
  EXPECT_EQ(shown, (std::set<int>{1002, 1003}));
  ScrollFeedToTheEnd();
  EXPECT_EQ(Calls("Search/getVehicles").size(), 1u) << "the unknown id is simply not shown";

  // A page reply that cannot be read is asked again after a pause; records of the wrong type are left out.
  sim->Reset();
  // One id makes one page, so any second page request below can only be a repeat.
  sim->Script("Search/getLastVehicles", {ScriptedReply::Record({{"values", {{{"id", 1004}, {"nome", ""}}}}})});
  sim->Script("Search/getVehicles",
              {ScriptedReply::Garbage(),
               ScriptedReply::Record({{"results", {1, "x", {{"id", 1004}, {"nome_marca", "Fiat"}, {"galeria", {}}}}}})});
  harness->navigator()->SetInterface("Menu", false, true);
  harness->navigator()->SetInterface("Home", false, true);
  // Moves time on before waiting for quiet: during the pause after the unreadable reply nothing
  // travels, so the wait alone could end before the repeat.
  harness->Advance(3, 0.1);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Calls("Search/getVehicles").size(), 2u);
  // Of the three entries in the second reply, the number and the text are left out and the record
  // remains.
  ASSERT_EQ(home->offerVehicleList->results.size(), 1u);
  EXPECT_EQ(home->offerVehicleList->results[0].id, 1004);

  // Thumbnails served as HTML or cut short: the cell gives up without a picture.
  sim->Reset();
  const int html = 1010, cut = 1011;
  buyer_state::SetBadThumbnail(sim->State(), html, "html");
  buyer_state::SetBadThumbnail(sim->State(), cut, "truncated");
  // Stored pictures are removed so that the cells have to ask the server and meet the bad files.
  fs::remove_all(fs::path(ContentManager::TempPath(harness->runtime())) / "vehicles");
  for (int id : {html, cut}) {
    Object* o = harness->runtime().InstantiateTemplate("UI/VehicleCell", harness->Find("Canvas/Home"));
    auto* cell = o->GetComponent<VehicleCell>();
    DatabaseModel::VehicleCellDetails d;
    d.id = id;
    // The picture's name is made from the id, for example 1010_01.jpg.
    d.galeria = {std::to_string(id) + "_01.jpg"};
    cell->Initialize(d);
    // Loading has to end on a bad picture as well; a cell that went on trying would make this wait
    // fail.
    ASSERT_TRUE(Until([&] { return !cell->isLoading(); })) << id;
    EXPECT_FALSE(cell->cellMainTexture()) << id;
  }
}

TEST_F(HomeFeedTest, AReplyAfterTheScreenClosedIsDroppedAndBackStillWorks) {
  auto* sim = harness->sim();
  // Holds back the page reply so that the screen can be closed while it travels.
  sim->Script("Search/getVehicles", {ScriptedReply::Delay(300)});
  harness->navigator()->SetInterface("Menu", false, true);
  harness->navigator()->SetInterface("Home", false, true);
  ASSERT_TRUE(Until([&] { return Calls("Search/getVehicles").size() >= 1 && home->loading(); }));
  harness->navigator()->SetInterface("Menu", false, true);
  EXPECT_FALSE(home->loading());
  // Hides the overlay by hand, so that one seen at the end must have been raised by the late
  // reply.
  harness->navigator()->SetLoading(false);
  // Waits until the reply has come in; checking the list earlier would prove nothing about it.
  ASSERT_TRUE(Until([&] { return harness->app()->GetDatabase()->RequestsInFlight() == 0; }));
  harness->Frame(3);
  EXPECT_TRUE(home->offerVehicleList->results.empty()) << "the late page is not appended";
  EXPECT_FALSE(harness->navigator()->IsLoading()) << "no loading overlay over the menu";
  EXPECT_EQ(harness->Screen(), "Menu");
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(HomeFeedTest, TheIdsAreAskedAgainEveryTwoAndAHalfSecondsBehindTheConnectionErrorWindow) {
  auto* sim = harness->sim();
  sim->Reset();
  // Two failures are scripted, so the third request gets the normal answer.
  sim->Script("Search/getLastVehicles", {ScriptedReply::Marker("timeOut"), ScriptedReply::Marker("timeOut")});
  harness->navigator()->SetInterface("Menu", false, true);
  harness->navigator()->SetInterface("Home", false, true);
  ASSERT_TRUE(Until([&] { return Calls("Search/getLastVehicles").size() == 1 && !home->loading(); }));
  Object* window = harness->Find("Canvas")->Find("Home/ConnectionErrorWindow");
  EXPECT_TRUE(window->activeSelf());
  // 2.4 s is still inside the pause of 2.5 s, and the next 0.2 s take it to 2.6 s, when the second
  // request is due.
  harness->Advance(2.4, 0.1);
  EXPECT_EQ(Calls("Search/getLastVehicles").size(), 1u);
  harness->Advance(0.2, 0.1);
  ASSERT_TRUE(Until([&] { return Calls("Search/getLastVehicles").size() == 2 && !home->loading(); }));
  // Passes the second pause in one go, which brings the third request and the first good list.
  harness->Advance(2.6, 0.1);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Calls("Search/getLastVehicles").size(), 3u);
  // The window closes by itself once the ids arrive, and the feed then holds its usual first page
  // of 20.
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(home->offerVehicleList->results.size(), 20u);
}

}  // namespace
}  // namespace varko::test
