#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/Contracts.h"
#include "core/model/ObjectList.h"
#include "core/model/VehicleCellDetails.h"
#include "core/model/VehicleDetails.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/ViewBase.h"
#include "vehicle/page/VehicleController.h"

namespace varko {

class Button;
class InputField;
class InspectionDetailsControl;
class ScrollRect;
class Text;
class Vehicle360Control;
class VehicleFlawsControl;
class VehicleItemCell;
class VehiclePicturesControl;

// The vehicle page (screen "BuyerVehicle"): one listed vehicle in full, with previous and next
// through the list it was opened from and the actions on the vehicle. An opener sets the public
// opening fields, then opens the screen; every opening loads `vehicleId`. Replies that arrive
// after the page closed are dropped, and every path that shows the loading overlay hides it.
class BuyerVehicleView : public View<VehicleController> {
 public:
  static constexpr const char* SCREEN = "BuyerVehicle";
  // The wait before a failed vehicle load is tried again.
  static constexpr double RETRY_SECONDS = 3;
  static constexpr double ORIENTATION_WAIT_SECONDS = 0.5;
  static constexpr int SOLD = 4;

  // Opening fields.
  int vehicleId = 0;
  std::string previousInterface;
  // Index of the shown vehicle in `vehicleList`; -1 alone (no previous or next), -2 no bottom bar.
  int currentVehiclePos = -1;
  bool needToLoadMoreVehicles = false;
  std::shared_ptr<DatabaseModel::VehiclesList> vehicleList;
  std::shared_ptr<DatabaseModel::ObjectList> vehicle_ids;

  DatabaseModel::VehicleDetails vehicleDetails;
  bool loadingMoreVehicles = false;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void GetVehicle(bool callLoading);
  void Initialize(DatabaseModel::VehicleDetails vehicle);
  void ResetComponents();
  void SetInfoField(Text* field, const std::string& value);
  void CheckAndGetVehicleItens();
  void VehicleItensLoaded(bool hideParentCell);
  void CheckChatThumb();
  void ImageViewClose();

  // Paging (previous, next, further pages of the list).
  void Previous();
  void Next();
  void LoadMoreVehicles(DatabaseModel::ObjectList ids);
  void Back();

  // Actions on the shown vehicle.
  void SwitchFavorite();
  void FavoriteClicked();
  void OpenChat();
  void Share();
  void ShowReportWindow();
  void SendReport();
  void CancelReport();
  void callReportAbuse(bool blockUser);
  void ShowWarrantyWindow(bool show);
  void OpenWarrantyPartner();
  void RedoExterior360();
  void RedoPanoramicInterior();

  // What the chat button opens for the shown vehicle.
  std::string ChatAddress() const;
  // Whether the page's loads are done: the record shown and its item lists answered.
  bool ready() const { return _ready; }

 protected:
  void Update() override;

 private:
  void FindParts();
  void AttachHandlers();
  void PagingStep();
  void ShowOwnerOptions();
  void RedoWithRegistration(const std::string& confirmKey,
                            std::function<ContractAnswer(RegistrationContract&, int vehicleId)> onFound);
  void FillTexts();
  void FillExtraInfo();
  void FillSeals();
  void FillInspection();
  void ItemListAnswered(int kind, std::optional<DatabaseModel::ObjectList> list, int forVehicle, int session);
  void OnScroll(float verticalPosition);
  Task WaitToGetVehicle(double seconds);
  Task WaitForOrientationChange();
  Task WaitToLoadMoreVehicles(DatabaseModel::ObjectList ids, double seconds);
  // Puts the ids taken for the page being fetched back at the front of their list.
  void GiveBackPage();
  void ShowLoading(const std::string& key, bool opaque);
  void HideLoading();
  void Toast(const std::string& text, bool longDuration = false);
  std::string Translate(const std::string& key) const;
  bool IsBrazil() const;
  bool IsOwner(const DatabaseModel::VehicleDetails& vehicle) const;
  bool Current(int session) const { return session == _session && _open; }
  void Show(const char* path, bool on);
  Object* Container(const char* path) const;
  Text* ContainerText(const char* path) const;

  bool _open = false;
  // Grows at every opening and closing; a reply made for an older value is dropped.
  int _session = 0;
  bool _loadingShown = false;
  bool _ready = false;
  int _itemsAnswered = 0;
  int _itemsFound = 0;
  RetryBackoff _unreadableRetry{0.5, 30};
  // The vehicle whose favourite button sent a signed-out user to sign in: marked once the page
  // shows it again after the sign-in or sign-up; 0 when none.
  int _favoriteAfterSignIn = 0;
  RetryBackoff _pageRetry{0.5, 30};
  // The ids of the further page being fetched (or waiting to be asked again), and their list.
  std::vector<int> _pageIds;
  std::shared_ptr<DatabaseModel::ObjectList> _pageIdsFrom;

  Object* _content = nullptr;
  Object* _container = nullptr;
  ScrollRect* _scroll = nullptr;
  Button* _favoriteButton = nullptr;
  VehicleItemCell* _securityCell = nullptr;
  VehicleItemCell* _comfortCell = nullptr;
  VehicleItemCell* _technologyCell = nullptr;
  InspectionDetailsControl* _inspection = nullptr;
  Vehicle360Control* _topGallery = nullptr;
  VehiclePicturesControl* _pictures = nullptr;
  VehicleFlawsControl* _flaws = nullptr;
  InputField* _reportInput = nullptr;
};

}  // namespace varko
