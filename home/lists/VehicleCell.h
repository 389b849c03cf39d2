#pragma once

#include <string>

#include "core/model/VehicleCellDetails.h"
#include "core/net/VehicleImageGuard.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"

namespace varko {

class AspectRatioFitter;
class Button;
class InterfaceManager;
class RawImage;
class Text;

// The one cell of every vehicle list: thumbnail, model and version, brand, price, the
// below-table-price badge, engine, years and gearbox, mileage, address, the warranty seals and
// the sold and awaiting-approval markers. A tap opens the vehicle page. In a recycling list it
// answers "ScrollCellIndex" by reading that entry from the list of the screen shown.
class VehicleCell : public Component {
 public:
  static constexpr const char* INDEX_MESSAGE = "ScrollCellIndex";
  static constexpr const char* TEXTURE_ERROR_LOG = "ERROR ON TEXTURE DOWNLOAD : ";
  // How long and how often a cell waiting for its picture looks into the cache.
  static constexpr double CACHE_WATCH_SECONDS = 40;
  static constexpr double CACHE_WATCH_STEP = 0.25;

  void Load(const SceneValues& values) override;

  // Shows entry `idx` of the shown screen's list and renames the cell "VehicleCell<idx>".
  void ScrollCellIndex(int idx);
  // Fills the cell from a record; callers outside a recycling list set `cellIndex` themselves.
  void Initialize(const DatabaseModel::VehicleCellDetails& details);
  // Opens the vehicle page for the record shown (nothing for a record without pictures).
  void OpenVehicle();

  DatabaseModel::VehicleCellDetails cellInfo;
  // The entry's index in its list; -1 for a cell that stands alone.
  int cellIndex = -1;
  // Set on the scene for cells that are not part of a list.
  bool singleCell = false;

  Button* mainButton() {
    FindParts();
    return _mainButton;
  }
  // The thumbnail the cell holds; empty while it loads or when it failed.
  const platform::media::TextureHandle& cellMainTexture() const { return _cellMainTexture; }
  bool isLoading() const;

 protected:
  void Awake() override;

 private:
  void FindParts();
  void ShowTexture(platform::media::TextureHandle texture);
  void DownloadFailed();
  Task WatchCache(int record);
  void ReleaseTexture();
  std::string ActiveInterface() const;
  // The application's navigator; nothing outside a started application.
  InterfaceManager* Interfaces() const;

  bool _found = false;
  Object* _loadingIcon = nullptr;
  Object* _awaitingApproval = nullptr;
  Object* _soldMessage = nullptr;
  Object* _fipeWarning = nullptr;
  Object* _warrantedSeal = nullptr;
  Object* _factoryWarrantedSeal = nullptr;
  Object* _imageObject = nullptr;
  Text* _modelText = nullptr;
  Text* _brandText = nullptr;
  Text* _valueText = nullptr;
  Text* _extraText = nullptr;
  Text* _kmText = nullptr;
  Text* _addressText = nullptr;
  Text* _awaitingApprovalText = nullptr;
  RawImage* _vehicleImage = nullptr;
  AspectRatioFitter* _vehicleImageAspect = nullptr;
  Button* _mainButton = nullptr;
  platform::media::TextureHandle _cellMainTexture;
  std::string _shownPicture;
  bool _downloading = false;
  // Counts the records shown; a wait started for an earlier one ends.
  int _record = 0;
  // Results of downloads asked for an earlier record are dropped: a cell never shows another
  // vehicle's picture.
  VehicleImageGuard _imageGuard;
};

}  // namespace varko
