/*
 * Runs the home screen: finds parts by path, wires the buttons and fills the favourites carousel
 * and the feed from replies. A fresh opening goes from OnOpened through Initialize to
 * GetRecentOffers, which cleans and shuffles the ids; GetRecentVehicles fetches their records a
 * page at a time as the user scrolls. The _opening counter, raised by Initialize, RestoreFeed and
 * OnClosed, makes late feed replies and retries fall away, and _loading keeps scrolling from
 * asking for a page twice. Leaving for the vehicle page keeps the scroll positions, so coming back
 * refills the same records.
 */
#include "home/HomeView.h"

#include <algorithm>
#include <set>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/app/VehiclePageContract.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/ForceScreenOrientation.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/ListUtils.h"
#include "home/lists/VehicleCell.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnapPager.h"
#include "platform/ui/Text.h"

namespace varko {

namespace {

// Accepts null, so a part that FindParts did not find is simply left out.
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void OnClick(Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace

// The counter is copied when the request is made and compared when the reply comes. A request made
// at opening 3 is ignored once OnClosed has raised the counter to 4, even if the view itself still
// lives. The return type is deduced, so this definition has to stand above its first use.
template <class F>
auto HomeView::ForThisOpening(F f) {
  return [self = handleAs<HomeView>(), opening = _opening, f = std::move(f)](auto&&... args) {
    HomeView* view = self.Get();
    if (!view || view->_opening != opening) return;
    f(*view, std::forward<decltype(args)>(args)...);
  };
}

// ---- the feed's rules ----

DatabaseModel::ObjectList HomeView::TakePage(DatabaseModel::ObjectList& pending) {
  // Only int_values is moved; values of the returned page stays empty. With 45 pending ids,
  // successive calls give 20, 20 and 5, then an empty page.
  DatabaseModel::ObjectList page;
  const size_t count = std::min<size_t>(vehiclesToLoad, pending.int_values.size());
  page.int_values.assign(pending.int_values.begin(), pending.int_values.begin() + static_cast<long>(count));
  pending.int_values.erase(pending.int_values.begin(), pending.int_values.begin() + static_cast<long>(count));
  return page;
}

// The feed's position grows from 0 at its start, so 0.9 is near the end. Two conditions stop the
// paging: no pending ids left, or as many records loaded as ids listed. The first is needed
// because a reply may hold fewer records than were asked for, and then the loaded count never
// reaches the total.
bool HomeView::ShouldLoadMore(float vertical, bool loading, const DatabaseModel::ObjectList& ids, size_t loaded) {
  return vertical >= LOAD_MORE_POSITION && !loading && !ids.int_values.empty() && loaded < ids.values.size();
}

// The gap between the two limits keeps the button from flickering around one position. Moving
// down, it appears below 0.1; moving back up, it is still shown at 0.12 and goes only above 0.15.
// Between the limits the present state is returned unchanged.
bool HomeView::BackToTopShown(float vertical, bool shown) {
  if (vertical < SHOW_BACK_TO_TOP_BELOW && !shown) return true;
  if (vertical > HIDE_BACK_TO_TOP_ABOVE && shown) return false;
  return shown;
}

// An id of 0 or less goes first, and a failed insert into the set marks a repeat: 5, 0, 5, 8
// becomes 5, 8. The set is captured by reference because the algorithm may copy the predicate.
void HomeView::CleanIds(DatabaseModel::ObjectList& ids) {
  std::set<int> seen;
  std::erase_if(ids.values, [&](const DatabaseModel::SimpleObject& v) { return v.id <= 0 || !seen.insert(v.id).second; });
}

// Cuts at the first blank, so "Ana Maria" gives "Ana"; a name without a blank is used whole.
std::string HomeView::FirstName(const std::string& name) {
  const auto blank = name.find(' ');
  return blank == std::string::npos ? name : name.substr(0, blank);
}

// An index outside the loaded records gives null, which callers have to expect. The negative test
// comes before the cast, which would turn -1 into a huge number. The pointer leads into the
// vector, so it does not outlast an append that reallocates or the new list made by Initialize.
const DatabaseModel::VehicleCellDetails* HomeView::CellRecord(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= offerVehicleList->results.size()) return nullptr;
  return &offerVehicleList->results[static_cast<size_t>(index)];
}

// ---- openings ----

void HomeView::FindParts() {
  // A path that leads nowhere leaves its member null, which is why the other methods test the
  // parts before using them. The paths have to match the names in the screen's object tree.
  _mainScroll = FindChild<ScrollRect>("ScrollView");
  _content = FindChildObject("ScrollView/Viewport/Content");
  auto under = [&](const std::string& path) { return FindChildObject("ScrollView/Viewport/Content/" + path); };
  auto buttonUnder = [&](const std::string& path) -> Button* {
    Object* o = under(path);
    return o ? o->GetComponent<Button>() : nullptr;
  };
  _notifactionObject = under("Notification");
  _userInfo = under("UserInfo");
  if (Object* o = under("UserInfo/NameText")) _userNameText = o->GetComponent<Text>();
  _profileButton = buttonUnder("UserInfo/ProfileButton");
  _choiceObject = under("Choice");
  _buyButton = buttonUnder("Choice/BuyChoiceButton");
  _sellButton = buttonUnder("Choice/SellChoiceButton");
  _varkoInfo = under("VarkoInfo");
  _pendingAnnounce = under("PendingAnnounce");
  _pendingAnnounceButton = buttonUnder("PendingAnnounce/Window/AnnounceButton");
  _favoriteObject = under("Favorite");
  _favoriteButton = buttonUnder("Favorite/FavoriteButton");
  _favoriteContent = under("Favorite/Content");
  _favoriteNextButton = buttonUnder("Favorite/Content/NextButton");
  _favoritePreviousButton = buttonUnder("Favorite/Content/PreviousButton");
  if (Object* o = under("Favorite/Content/VehicleCell")) _favoriteCellBehaviour = o->GetComponent<VehicleCell>();
  // The carousel's cell stands outside a list: the vehicle page does not fetch further pages for it.
  if (_favoriteCellBehaviour) _favoriteCellBehaviour->singleCell = true;
  if (Object* o = under("VehiclesScroll")) _offerVehiclesScroll = o->GetComponent<RecyclingListView>();
  _backToTopButton = FindChild<Button>("BackToTopButton");
  _connectionErrorWindow = FindChildObject("ConnectionErrorWindow");
  _connectionErrorTryAgainButton = FindChild<Button>("ConnectionErrorWindow/Window/OkButton");
  if (_content) _content->rect().anchoredPosition = {0, 0};
}

void HomeView::AttachHandlers() {
  // The listeners hold a handle instead of `this`, so a click or scroll that arrives after the
  // view is gone finds null and does nothing.
  auto self = handleAs<HomeView>();
  auto on = [self](void (HomeView::*method)()) {
    return [self, method] {
      if (HomeView* v = self.Get()) (v->*method)();
    };
  };
  // The same entry as the bottom bar's: the account area knows whether its profile is there.
  OnClick(_profileButton, [self] {
    HomeView* v = self.Get();
    if (auto* accounts = v && v->app() ? v->app()->Get<AccountsContract>() : nullptr) accounts->GoToUserPanel();
  });
  // An onboarding opens at its first panel, wherever its pager was left.
  auto openOnboarding = [self](const char* name) {
    return [self, name] {
      HomeView* v = self.Get();
      if (!v) return;
      if (Object* screen = v->interfaceManager()->GetInterface(name))
        if (auto* pager = screen->GetComponentInChildren<SnapPager>(true)) pager->SetPageWithoutNotify(0, true);
      v->interfaceManager()->SetInterface(name, false, true);
    };
  };
  OnClick(_buyButton, openOnboarding(AccountsContract::BUYER_ONBOARD_SCREEN));
  OnClick(_sellButton, openOnboarding(AccountsContract::SELLER_ONBOARD_SCREEN));
  if (_favoriteCellBehaviour && _favoriteCellBehaviour->mainButton()) {
    // The cell opens the page itself; the carousel's list goes with it so the page walks the favourites.
    _favoriteCellBehaviour->mainButton()->onClick.AddListener([self] {
      HomeView* v = self.Get();
      if (!v) return;
      if (auto* page = v->app() ? v->app()->Get<VehiclePageContract>() : nullptr) page->SetVehicleList(v->favoriteVehicles);
    });
  }
  OnClick(_favoriteButton, [self] {
    if (HomeView* v = self.Get()) v->interfaceManager()->SetInterface("Favorite", false, true);
  });
  OnClick(_favoriteNextButton, on(&HomeView::NextFavorite));
  OnClick(_favoritePreviousButton, on(&HomeView::PreviousFavorite));
  OnClick(_pendingAnnounceButton, [self] {
    if (HomeView* v = self.Get()) v->controller()->GoToVehicleRegisterOnBoard();
  });
  OnClick(_backToTopButton, on(&HomeView::BackToTop));
  OnClick(_connectionErrorTryAgainButton, [self] {
    // This press only raises the loading state. The request itself is repeated by the wait that
    // GetRecentOffers started when the connection failed.
    if (HomeView* v = self.Get()) v->interfaceManager()->SetLoading(true, "", false);
  });
  if (_mainScroll) _mainScroll->onValueChanged.AddListener([self](Vec2 p) {
    if (HomeView* v = self.Get()) v->OnMainMoved(p);
  });
  if (_offerVehiclesScroll) _offerVehiclesScroll->onValueChanged.AddListener([self](Vec2 p) {
    if (HomeView* v = self.Get()) v->OnFeedMoved(p);
  });
}

void HomeView::OnInit() {
  // The document flows of the notifications hide the banner by this message.
  OnMessage("HideNotification", [this] { HideNotification(); });
  controller()->Init();
  FindParts();
  AttachHandlers();
  Show(_connectionErrorWindow, false);
  if (_backToTopButton) Show(_backToTopButton->gameObject(), false);
  Show(_notifactionObject, false);
  interfaceManager()->SetLoading(true, "", false);
  // A held action that runs here takes the place of the first load: the flag makes the first
  // OnOpened return before it checks notifications or fills the feed.
  if (!_dontInitialize) _dontInitialize = controller()->RunHeldAction();
  controller()->MarkAppInitialised();
}

void HomeView::OnOpened() {
  ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  if (_dontInitialize) {
    // Cleared at once, so the skip holds for a single opening and the next one loads normally.
    _dontInitialize = false;
    // Something else may have arrived while the first action ran; the card stays hidden.
    if (!controller()->RunHeldAction()) HideNotification();
    return;
  }
  interfaceManager()->SetLoading(false, "", false);
  CheckNotifications();
  // Back from the vehicle page opened from this screen: the same feed, where the user left it.
  if (_keptFeed && interfaceManager()->GetPreviousInterface() == VehiclePageContract::SCREEN) return RestoreFeed();
  // Another screen may have been visited between the vehicle page and this one. The kept positions
  // are dropped then, and a new feed is loaded.
  _keptFeed.reset();
  Initialize();
}

void HomeView::OnClosed(const std::string& newInterfaceName) {
  // Runs after the closing above has cleared the cells; the positions were kept before that.
  if (newInterfaceName != VehiclePageContract::SCREEN) _keptFeed.reset();
}

void HomeView::RestoreFeed() {
  // Copied out first, because the reset ends the life of the struct whose positions are still
  // needed below.
  const KeptFeed kept = *_keptFeed;
  _keptFeed.reset();
  ++_opening;
  // The page appended the pages it fetched to the feed's own list.
  if (_offerVehiclesScroll) {
    // The count is set before the cells are refilled, so the list knows its length when it goes to
    // the old offset. If the feed had 20 records at closing and the page added 20, the count is
    // now 40.
    _offerVehiclesScroll->SetTotalCount(static_cast<int>(offerVehicleList->results.size()));
    _offerVehiclesScroll->RefillCellsAt(kept.feed);
  }
  if (_content) _content->rect().anchoredPosition = kept.content;
  // Opening a favourite gave the page the carousel's list, so the feed's list and ids have to be
  // handed over again.
  HandListsToVehiclePage();
  // A favourite may have changed on the page.
  if (controller()->HasUser()) GetFavorites(controller()->UserId());
}

void HomeView::OnClosed() {
  ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  // A feed still loading is not kept: its replies are dropped below.
  if (!_loading && !offerVehicleList->results.empty())
    _keptFeed = KeptFeed{_content ? _content->rect().anchoredPosition : Vec2{},
                         _offerVehiclesScroll ? _offerVehiclesScroll->scrollOffset() : 0.0f};
  else
    _keptFeed.reset();
  ++_opening;  // replies still on their way belong to a closed page
  _loading = false;
  // Only the cells and positions are cleared. The records stay in offerVehicleList, from which
  // RestoreFeed refills the cells, and the positions were read above because the next lines reset
  // them.
  if (_offerVehiclesScroll) _offerVehiclesScroll->ClearCells();
  if (_content) _content->rect().anchoredPosition = {0, 0};
  if (_backToTopButton) Show(_backToTopButton->gameObject(), false);
  controller()->ResetTexturesToUnload();
  // Stops work started on the view and on the controller, since retries are begun on both. The
  // retry callbacks also compare _opening, so one that still runs does nothing.
  StopAllCoroutines();
  controller()->StopAllCoroutines();
}

void HomeView::Initialize() {
  // Raised before any request below, so that their handlers capture the new number and those of an
  // earlier load no longer match.
  ++_opening;
  _idsRetry.Reset();
  _pageRetry.Reset();
  // New records: the vehicle page may still hold the earlier ones.
  offerVehicleList = std::make_shared<DatabaseModel::VehiclesList>();
  // A new object, like the records' list: holders of the old pointer keep the earlier ids while
  // this feed consumes its own.
  offerVehicle_ids = std::make_shared<DatabaseModel::ObjectList>();
  if (_offerVehiclesScroll) _offerVehiclesScroll->ClearCells();
  controller()->getUserRecentsCache([this](bool, std::vector<int>) {
    ForceScreenOrientation::SetScreenOrientation(runtime(), ScreenOrientation::Portrait);
  });
  // The visible sections depend on whether a user is signed in. Both branches set each shared
  // section, because the user may have signed in or out since the last opening.
  if (controller()->HasUser()) {
    SetUsername();
    Show(_choiceObject, false);
    Show(_varkoInfo, false);
    Show(_userInfo, true);
    Show(_favoriteObject, true);
    GetFavorites(controller()->UserId());
    controller()->getRegisterInfo(ForThisOpening([](HomeView& v, bool has) { Show(v._pendingAnnounce, has); }),
                                  ForThisOpening([](HomeView& v, const std::string&) { Show(v._pendingAnnounce, false); }));
  } else {
    Show(_choiceObject, true);
    Show(_varkoInfo, true);
    Show(_userInfo, false);
    Show(_favoriteObject, false);
    Show(_pendingAnnounce, false);
    Show(_notifactionObject, false);
  }
  // The feed is loaded for signed-in and signed-out users alike.
  GetRecentOffers(true);
}

void HomeView::SetUsername() {
  auto* accounts = app() ? app()->Get<AccountsContract>() : nullptr;
  if (!accounts || !accounts->HasUser() || !_userNameText) return;
  std::string text = localizationManager()->GetValue("hello-user");
  const std::string word = FirstName(accounts->UserName());
  // The search goes on behind the inserted word. Starting again from the front would loop forever
  // on a name that itself contains "{0}".
  for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + word.size()))
    text.replace(at, 3, word);
  _userNameText->SetText(text);
}

// ---- favourites ----

void HomeView::GetFavorites(int userId) {
  controller()->getFavoriteVehicles(
      ForThisOpening([](HomeView& v, bool ok, std::optional<DatabaseModel::VehiclesList> list) {
        // A failed reply leaves the carousel as it was, whereas a good reply without vehicles
        // hides the whole section.
        if (!ok) return;
        ForceScreenOrientation::SetScreenOrientation(v.runtime(), ScreenOrientation::Portrait);
        if (!list || list->results.empty()) return Show(v._favoriteObject, false);
        *v.favoriteVehicles = std::move(*list);
        // With a single vehicle both arrows would only lead back to it, so they are hidden.
        const bool several = v.favoriteVehicles->results.size() >= 2;
        if (v._favoriteNextButton) Show(v._favoriteNextButton->gameObject(), several);
        if (v._favoritePreviousButton) Show(v._favoritePreviousButton->gameObject(), several);
        v.ShowFavorite(0);
        // Has to follow ShowFavorite, which has just written 0 to the cell's index.
        if (v._favoriteCellBehaviour && !several) v._favoriteCellBehaviour->cellIndex = -1;
        Show(v._favoriteObject, true);
      }),
      userId);
}

// The index must lie within the list when the list is not empty, because it is used unchecked.
// Callers pass 0 or a value already wrapped to the list's size.
void HomeView::ShowFavorite(int index) {
  _currentFavorite = index;
  if (!_favoriteCellBehaviour || favoriteVehicles->results.empty()) return;
  _favoriteCellBehaviour->cellIndex = index;
  _favoriteCellBehaviour->Initialize(favoriteVehicles->results[static_cast<size_t>(index)]);
}

void HomeView::NextFavorite() {
  const int count = static_cast<int>(favoriteVehicles->results.size());
  if (count == 0) return;
  // Wraps at the end: with 3 favourites, index 2 is followed by 0.
  ShowFavorite(_currentFavorite + 1 >= count ? 0 : _currentFavorite + 1);
}

void HomeView::PreviousFavorite() {
  const int count = static_cast<int>(favoriteVehicles->results.size());
  if (count == 0) return;
  // Wraps at the front: with 3 favourites, index 0 is followed by 2.
  ShowFavorite(_currentFavorite <= 0 ? count - 1 : _currentFavorite - 1);
}

// ---- the feed ----

void HomeView::GetRecentOffers(bool callLoading) {
  // Both failure paths below ask again by themselves. An unreadable answer keeps the loading state
  // and waits for _idsRetry's pause; a connection error shows its window and waits RETRY_SECONDS.
  _loading = true;
  if (callLoading) interfaceManager()->SetLoading(true, "loading", false);
  controller()->getRecentIds(
      ForThisOpening([](HomeView& v, bool ok, std::optional<DatabaseModel::ObjectList> ids) {
        if (!ok || !ids) {
          // An unreadable answer is asked again, with growing pauses.
          v.interfaceManager()->SetLoading(true, "loading", false);
          v.Invoke([self = v.handleAs<HomeView>(), opening = v._opening] {
            if (HomeView* view = self.Get(); view && view->_opening == opening) view->GetRecentOffers(true);
          }, v._idsRetry.Next());
          return;
        }
        v._idsRetry.Reset();
        // The error window stays up through the silent retries and goes only here, when ids have
        // arrived.
        Show(v._connectionErrorWindow, false);
        ForceScreenOrientation::SetScreenOrientation(v.runtime(), ScreenOrientation::Portrait);
        // The cleaning works on values, while the shuffle and the paging work on int_values, so it
        // has to come before MakeInt. The size of values then remains the total that
        // ShouldLoadMore compares with.
        CleanIds(*ids);
        *v.offerVehicle_ids = std::move(*ids);
        v.offerVehicle_ids->MakeInt();
        IListExtensions::Shuffle(v.offerVehicle_ids->int_values, v.controller()->random());
        v.GetRecentVehicles(TakePage(*v.offerVehicle_ids), true);
      }),
      ForThisOpening([callLoading](HomeView& v, const std::string&) {
        v.controller()->WaitFor(RETRY_SECONDS, [self = v.handleAs<HomeView>(), opening = v._opening] {
          HomeView* view = self.Get();
          if (!view || view->_opening != opening) return;
          // Passes false so that the repeated request does not raise the loading state over the
          // error window. The favourites are asked for again as well, since their request may have
          // failed with the same connection.
          view->GetRecentOffers(false);
          if (view->controller()->HasUser()) view->GetFavorites(view->controller()->UserId());
        });
        v._loading = false;
        if (callLoading) v.interfaceManager()->SetLoading(false, "", false);
        Show(v._connectionErrorWindow, true);
      }));
}

void HomeView::GetRecentVehicles(DatabaseModel::ObjectList ids, bool firstTime) {
  // Set before the request and left set through the retry pauses, so scrolling cannot start a
  // second page meanwhile.
  _loading = true;
  interfaceManager()->SetLoading(true, "loading", false);
  controller()->getVehicleList(
      ForThisOpening([ids, firstTime](HomeView& v, bool ok, std::optional<DatabaseModel::VehiclesList> list) {
        if (!ok || !list) {
          // The same ids are asked for again. The handler keeps its own copy because TakePage has
          // already removed them from the pending list, and losing them here would leave those
          // vehicles out of the feed.
          v.Invoke([self = v.handleAs<HomeView>(), opening = v._opening, ids, firstTime] {
            if (HomeView* view = self.Get(); view && view->_opening == opening) view->GetRecentVehicles(ids, firstTime);
          }, v._pageRetry.Next());
          return;
        }
        v._pageRetry.Reset();
        ForceScreenOrientation::SetScreenOrientation(v.runtime(), ScreenOrientation::Portrait);
        // Only the vehicles asked for, each once: a reply cannot slip others into the feed.
        std::set<int> asked(ids.int_values.begin(), ids.int_values.end());
        // Each accepted id is erased from the set, so a repeat no longer matches. Asked for 4 and
        // 7, a reply of 4, 9, 4 adds just the first 4. Records are appended in the reply's order.
        for (auto& record : list->results)
          if (asked.erase(record.id) > 0) v.offerVehicleList->results.push_back(std::move(record));
        if (v._offerVehiclesScroll) {
          v._offerVehiclesScroll->SetTotalCount(static_cast<int>(v.offerVehicleList->results.size()));
          // Only the first page refills from the top; later pages just raise the count, so the
          // user's position is kept.
          if (firstTime) v._offerVehiclesScroll->RefillCells(0);
        }
        v.HandListsToVehiclePage();
        v._loading = false;
        v.interfaceManager()->SetLoading(false, "", false);
      }),
      ids);
}

void HomeView::HandListsToVehiclePage() {
  if (auto* page = app() ? app()->Get<VehiclePageContract>() : nullptr) {
    // Both lists are passed as shared pointers, so the page can append to the feed's own records
    // and draw on its pending ids.
    page->SetVehicleList(offerVehicleList);
    page->SetVehicleIds(offerVehicle_ids);
  }
}

void HomeView::OnFeedMoved(Vec2 position) {
  if (!ShouldLoadMore(position.y, _loading, *offerVehicle_ids, offerVehicleList->results.size())) return;
  // The page leaves the pending list before the request is sent, and GetRecentVehicles sets
  // _loading at once. Further scroll events are turned away until the reply has been taken in.
  GetRecentVehicles(TakePage(*offerVehicle_ids), false);
}

void HomeView::OnMainMoved(Vec2 position) {
  if (!_backToTopButton) return;
  Object* button = _backToTopButton->gameObject();
  // The button's own active state serves as the remembered state, so no separate flag can drift
  // from it.
  const bool shown = BackToTopShown(position.y, button->activeSelf());
  if (shown != button->activeSelf()) button->SetActive(shown);
}

void HomeView::BackToTop() {
  if (_content) _content->rect().anchoredPosition = {0, 0};
  // The two scroll views count in opposite directions: 1 is the top of the main view, 0 the start
  // of the feed.
  if (_mainScroll) _mainScroll->SetVerticalNormalizedPosition(1);
  if (_offerVehiclesScroll) _offerVehiclesScroll->SetNormalizedPosition(0);
  if (_backToTopButton) Show(_backToTopButton->gameObject(), false);
}

}  // namespace varko
