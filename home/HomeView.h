#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/model/ObjectList.h"
#include "core/model/VehicleCellDetails.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/VehicleListScreen.h"
#include "core/ui/ViewBase.h"
#include "home/HomeController.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class Button;
class RecyclingListView;
class ScrollRect;
class Text;
class VehicleCell;

// The home screen "Home": the server's notification card, the greeting (signed in) or the
// buy/sell choice and the operator's information box (signed out), the pending-registration
// announcement, the favourites carousel and the endless feed of recent offers in random order,
// fetched 20 at a time. Its first opening ends the start-up.
class HomeView : public View<HomeController>, public VehicleListScreen {
 public:
  static constexpr int vehiclesToLoad = 20;
  static constexpr double RETRY_SECONDS = 2.5;
  static constexpr double RECHECK_NOTIFICATION_SECONDS = 10;
  static constexpr float LOAD_MORE_POSITION = 0.9f;
  static constexpr float SHOW_BACK_TO_TOP_BELOW = 0.1f;
  static constexpr float HIDE_BACK_TO_TOP_ABOVE = 0.15f;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  void OnClosed(const std::string& newInterfaceName) override;

  void Initialize();
  void SetUsername();
  void GetFavorites(int userId);
  void GetRecentOffers(bool callLoading);
  void GetRecentVehicles(DatabaseModel::ObjectList ids, bool firstTime);
  void NextFavorite();
  void PreviousFavorite();
  void BackToTop();

  // The notification card.
  void CheckNotifications();
  void SetNotification(int id, const std::string& title, const std::string& mainText,
                       std::function<void()> confirmButtonAction, const std::string& confirmButtonText,
                       const std::string& subText);
  void HideNotification();
  void CloseNotification() { HideNotification(); }

  // The feed's rules, apart from the screen.
  // The first 20 pending ids (all when fewer remain), removed from the front of `pending`.
  static DatabaseModel::ObjectList TakePage(DatabaseModel::ObjectList& pending);
  // Whether a feed position asks for the next page.
  static bool ShouldLoadMore(float vertical, bool loading, const DatabaseModel::ObjectList& ids, size_t loaded);
  // The back-to-top button's state after the main scroll view reports `vertical` (1 at the top).
  static bool BackToTopShown(float vertical, bool shown);
  // The listed ids once duplicates and ids that cannot be vehicles are left out, in order.
  static void CleanIds(DatabaseModel::ObjectList& ids);
  // The greeting's word of a user's name.
  static std::string FirstName(const std::string& name);

  // Cells of the feed read their entries here.
  const DatabaseModel::VehicleCellDetails* CellRecord(int index) const override;
  void AddTextureToUnload() override { controller()->AddTextureToUnload(); }

  std::shared_ptr<DatabaseModel::VehiclesList> offerVehicleList = std::make_shared<DatabaseModel::VehiclesList>();
  std::shared_ptr<DatabaseModel::ObjectList> offerVehicle_ids = std::make_shared<DatabaseModel::ObjectList>();
  std::shared_ptr<DatabaseModel::VehiclesList> favoriteVehicles = std::make_shared<DatabaseModel::VehiclesList>();

  bool loading() const { return _loading; }
  int currentFavorite() const { return _currentFavorite; }
  bool dontInitialize() const { return _dontInitialize; }
  RecyclingListView* offerVehiclesScroll() const { return _offerVehiclesScroll; }
  VehicleCell* favoriteCell() const { return _favoriteCellBehaviour; }

 private:
  void FindParts();
  void AttachHandlers();
  void OnFeedMoved(Vec2 position);
  void OnMainMoved(Vec2 position);
  void HandListsToVehiclePage();
  // Shows the feed kept while the vehicle page was open, where the user left it.
  void RestoreFeed();
  void ShowFavorite(int index);
  void RunNotificationAction(int id, const nlohmann::json& content);
  void StartNotificationRecheck();
  // A reply handler that runs only for the opening that asked.
  template <class F>
  auto ForThisOpening(F f);

  Object* _content = nullptr;
  ScrollRect* _mainScroll = nullptr;
  Object* _notifactionObject = nullptr;
  Object* _userInfo = nullptr;
  Object* _choiceObject = nullptr;
  Object* _varkoInfo = nullptr;
  Object* _pendingAnnounce = nullptr;
  Text* _userNameText = nullptr;
  Button* _buyButton = nullptr;
  Button* _sellButton = nullptr;
  Button* _profileButton = nullptr;
  Button* _backToTopButton = nullptr;
  Button* _pendingAnnounceButton = nullptr;
  Object* _favoriteObject = nullptr;
  Object* _favoriteContent = nullptr;
  Button* _favoriteButton = nullptr;
  Button* _favoriteNextButton = nullptr;
  Button* _favoritePreviousButton = nullptr;
  VehicleCell* _favoriteCellBehaviour = nullptr;
  Object* _connectionErrorWindow = nullptr;
  Button* _connectionErrorTryAgainButton = nullptr;
  RecyclingListView* _offerVehiclesScroll = nullptr;
  int _currentFavorite = 0;
  bool _loading = false;
  bool _dontInitialize = false;
  // Counts the openings that load the page; replies of an earlier one are dropped.
  int _opening = 0;
  RetryBackoff _idsRetry, _pageRetry;
  // The feed left for the vehicle page: kept with its scroll positions for the way back.
  struct KeptFeed {
    Vec2 content{};
    float feed = 0;  // the feed list's scroll offset
  };
  std::optional<KeptFeed> _keptFeed;
};

}  // namespace varko
