/*
 * Turns a vehicle record into the texts, badges and thumbnail of a cell. An index message leads
 * through ScrollCellIndex to Initialize, which fills the labels at once and then takes the picture
 * from the cache or asks for a download. The answer to a download can come from its callbacks or
 * from the cache watch, and one that is still wanted ends in ShowTexture or DownloadFailed.
 * Because cells are reused, the image guard and the _record counter tie a pending answer to the
 * record that asked for it.
 */
#include "home/lists/VehicleCell.h"

#include <any>
#include <memory>

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/net/VehicleManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/text/TextConverter.h"
#include "core/ui/VehicleListScreen.h"
#include "home/lists/VehicleCellFormat.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Text.h"

namespace varko {

namespace {

using ImageType = VehicleManager::VehicleImageType;

// FindParts leaves the pointer of a part null when the layout lacks it; this helper and Show skip
// such parts, so callers need no tests.
void SetLabel(Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The screen object shown, when its view lists vehicle cells.
VehicleListScreen* ShownListScreen(InterfaceManager* im) {
  if (!im) return nullptr;
  Object* screen = im->GetInterface(im->GetActiveInterface());
  return screen ? screen->GetComponent<VehicleListScreen>() : nullptr;
}

}  // namespace

void VehicleCell::Load(const SceneValues& values) { singleCell = ReadBool(values, "singleCell", singleCell); }

void VehicleCell::Awake() {
  FindParts();
  OnMessageValue(INDEX_MESSAGE, [this](const std::any& value) {
    // The pointer form of any_cast gives null for a value that is not an int, so such a message is
    // ignored instead of throwing.
    if (const int* idx = std::any_cast<int>(&value)) ScrollCellIndex(*idx);
  });
}

void VehicleCell::FindParts() {
  // Initialize and mainButton() call this too, so they work before Awake has run. The flag keeps a
  // second call from adding a second click listener.
  if (_found) return;
  _found = true;
  Object& o = object();
  auto text = [&](const char* path) -> Text* {
    Object* child = o.Find(path);
    return child ? child->GetComponent<Text>() : nullptr;
  };
  _loadingIcon = o.Find("Info/LoadingIcon");
  _awaitingApproval = o.Find("Info/Image/AwaitingApproval");
  _awaitingApprovalText = text("Info/Image/AwaitingApproval/Text");
  _soldMessage = o.Find("SoldMessage");
  _fipeWarning = o.Find("Info/Image/FipeWarning");
  _modelText = text("Info/ModelText");
  _brandText = text("Info/BrandText");
  _valueText = text("Info/ValueText");
  _extraText = text("Info/ExtraText");
  _kmText = text("Info/KmText");
  _addressText = text("AddressText");
  _imageObject = o.Find("Info/Image");
  if (_imageObject) {
    _vehicleImage = _imageObject->GetComponent<RawImage>();
    _vehicleImageAspect = _imageObject->GetComponent<AspectRatioFitter>();
  }
  _warrantedSeal = o.Find("Info/Image/SealContainer/Warranted");
  _factoryWarrantedSeal = o.Find("Info/Image/SealContainer/FactoryWarranted");
  if (Object* button = o.Find("Button")) _mainButton = button->GetComponent<Button>();
  if (_mainButton) {
    auto self = handleAs<VehicleCell>();
    _mainButton->onClick.AddListener([self] {
      if (auto* cell = self.Get()) cell->OpenVehicle();
    });
  }
}

InterfaceManager* VehicleCell::Interfaces() const {
  AppManager* app = AppManager::GetInstance(runtime());
  return app ? app->GetInterfaceManager() : nullptr;
}

std::string VehicleCell::ActiveInterface() const {
  InterfaceManager* im = Interfaces();
  return im ? im->GetActiveInterface() : std::string();
}

void VehicleCell::ScrollCellIndex(int idx) {
  cellIndex = idx;
  // The index and the name change even when no record is found; the content then stays as it was.
  if (VehicleListScreen* screen = ShownListScreen(Interfaces())) {
    if (const auto* record = screen->CellRecord(idx)) Initialize(*record);
  }
  object().SetName("VehicleCell" + std::to_string(idx));
}

void VehicleCell::Initialize(const DatabaseModel::VehicleCellDetails& details) {
  FindParts();
  AppManager* app = AppManager::GetInstance(runtime());
  LocalizationManager* lm = app ? app->GetLocalizationManager() : nullptr;
  // The same picture already shown or on its way is kept: a refill with the same record must not
  // drop a download that the queue will not start twice.
  const std::string picture = details.galeria.empty() ? std::string() : details.galeria.front();
  // A refill of record 7 while its first picture is still loading keeps that download. After a
  // failure there is neither a texture nor a running download, so the same refill starts a new
  // attempt. An empty picture name never counts as the same.
  const bool samePicture = !picture.empty() && details.id == cellInfo.id && picture == _shownPicture &&
                           (_cellMainTexture || _downloading);
  // The comparison above has to come first, since this overwrites the id it reads.
  cellInfo = details;
  if (!samePicture) {
    // Both kinds of late answer are cut off before anything new is requested: the guard handles
    // the callbacks, and the raised counter ends a WatchCache still waiting for the earlier
    // record.
    _imageGuard.Show();
    ++_record;
    _downloading = false;
  }
  _shownPicture = picture;

  const bool hasPictures = !cellInfo.galeria.empty();
  Show(_awaitingApproval, cellInfo.situacao_id == 1);
  if (cellInfo.situacao_id == 1 && lm)
    SetLabel(_awaitingApprovalText, lm->GetValue(hasPictures ? "awaiting-approval-2" : "awaiting-register-finish"));
  // Needed even when the picture is unchanged: cellInfo was just overwritten, and a WatchCache
  // still running reads imageLink from it.
  cellInfo.GenerateLink(AppContext::Of(runtime()).imageHost);
  SetLabel(_modelText, VehicleCellFormat::ModelText(cellInfo));
  SetLabel(_brandText, TextConverter::ToUpper(cellInfo.nome_marca));
  SetLabel(_valueText, VehicleCellFormat::PriceText(lm, cellInfo.valor));
  Show(_fipeWarning, VehicleCellFormat::BelowTablePrice(cellInfo));
  SetLabel(_extraText, VehicleCellFormat::ExtraText(cellInfo));
  SetLabel(_kmText, VehicleCellFormat::MileageText(cellInfo.quilometragem));
  SetLabel(_addressText, TextConverter::ToUpper(cellInfo.endereco_veiculo));
  Show(_soldMessage, cellInfo.situacao_id == 4);
  Show(_factoryWarrantedSeal, cellInfo.garantia);
  Show(_warrantedSeal, cellInfo.garantia_varko);

  // Texts and badges are up to date by now; leaving here keeps the thumbnail, the loading icon and
  // a running download untouched.
  if (samePicture) return;
  Show(_loadingIcon, true);
  // Emptied at once so that a reused cell does not show the former vehicle while the new picture
  // loads.
  if (_vehicleImage) _vehicleImage->SetTexture(nullptr);
  ReleaseTexture();

  if (!hasPictures) {
    Show(_loadingIcon, false);
    return;
  }
  VehicleManager* vm = app->GetVehicleManager();
  if (!vm) return DownloadFailed();
  if (vm->CheckFile(ImageType::CELL, cellInfo.id, cellInfo.imageLink)) {
    platform::media::TextureHandle cached = vm->ReadVehicleImage(ImageType::CELL, cellInfo.id, cellInfo.imageLink);
    if (cached) return ShowTexture(cached);
    // A cached file that does not decode is deleted by the read: it is fetched again below, once.
    if (vm->CheckFile(ImageType::CELL, cellInfo.id, cellInfo.imageLink)) return DownloadFailed();
  }
  auto self = handleAs<VehicleCell>();
  auto onDownloaded = _imageGuard.Guard([self](const VehicleManager::ImageBytes& bytes) {
    VehicleCell* cell = self.Get();
    if (!cell) return;
    AppManager* app = AppManager::GetInstance(cell->runtime());
    FileManager* files = app ? app->GetFileManager() : nullptr;
    auto decoded = files ? files->ReadTexture(bytes) : platform::media::TextureResult{};
    // Bytes that do not decode, or an absent file manager, count as a failed download.
    if (!decoded.ok() || !decoded.texture) return cell->DownloadFailed();
    cell->ShowTexture(decoded.texture);
  });
  auto onError = _imageGuard.Guard([self] {
    if (VehicleCell* cell = self.Get()) cell->DownloadFailed();
  });
  // Set before the request: a callback that ran at once would clear the flag, and setting it
  // afterwards would leave the cell waiting for an answer it already had.
  _downloading = true;
  vm->SetVehicleImageToDownload(ImageType::CELL, cellInfo.id, cellInfo.imageLink, "", onDownloaded, onError);
  // The queue runs one job per picture and answers only the first asker: a cell refilled with a
  // picture another cell asked for first takes it from the cache when it lands.
  StartCoroutine(WatchCache(_record));
}

// Looks into the cache after each step of 0.25 seconds for up to 40 seconds, which makes 160
// looks, and then gives up.
Task VehicleCell::WatchCache(int record) {
  for (double waited = 0; waited < CACHE_WATCH_SECONDS; waited += CACHE_WATCH_STEP) {
    co_await WaitForSeconds(CACHE_WATCH_STEP);
    // Checked after each wait because either can change during it: the cell got another record, or
    // a callback has already delivered or failed.
    if (record != _record || !_downloading) co_return;
    AppManager* app = AppManager::GetInstance(runtime());
    VehicleManager* vm = app ? app->GetVehicleManager() : nullptr;
    // A file that has not landed yet only means another step, not a failure.
    if (!vm || !vm->CheckFile(ImageType::CELL, cellInfo.id, cellInfo.imageLink)) continue;
    platform::media::TextureHandle cached = vm->ReadVehicleImage(ImageType::CELL, cellInfo.id, cellInfo.imageLink);
    if (!cached) {
      DownloadFailed();
      co_return;
    }
    ShowTexture(cached);
    co_return;
  }
  if (record == _record && _downloading) DownloadFailed();
}

void VehicleCell::ShowTexture(platform::media::TextureHandle texture) {
  // Also ends a WatchCache still running, so the same picture is not read from the cache a second
  // time.
  _downloading = false;
  // Has to come before the new texture is stored, because ReleaseTexture destroys whatever
  // _cellMainTexture holds.
  ReleaseTexture();
  _cellMainTexture = std::move(texture);
  if (!_loadingIcon || !_vehicleImageAspect) return;
  Show(_loadingIcon, false);
  Show(_imageObject, true);
  const platform::media::Texture* t = _cellMainTexture.get();
  // Guards the division below: 800 by 600 gives a ratio of about 1.33, while a height of 0 stops
  // here.
  if (!t || t->Height() <= 0) return;
  _vehicleImageAspect->aspectRatio = static_cast<float>(t->Width()) / static_cast<float>(t->Height());
  if (_vehicleImage) {
    auto pixels = std::make_shared<PixelImage>();
    pixels->width = t->Width();
    pixels->height = t->Height();
    pixels->rgba = t->Pixels();
    _vehicleImage->SetTexture(std::move(pixels));
  }
}

void VehicleCell::DownloadFailed() {
  _downloading = false;
  Log::Error(std::string(TEXTURE_ERROR_LOG) + std::to_string(cellInfo.id));
  Show(_loadingIcon, false);
}

void VehicleCell::ReleaseTexture() {
  // With nothing held there is nothing to destroy, and the list screen must not count a texture
  // that never existed.
  if (!_cellMainTexture) return;
  _cellMainTexture.Destroy();
  _cellMainTexture = {};
  if (VehicleListScreen* screen = ShownListScreen(Interfaces()))
    screen->AddTextureToUnload();
}

bool VehicleCell::isLoading() const { return _loadingIcon && _loadingIcon->activeSelf(); }

void VehicleCell::OpenVehicle() {
  if (cellInfo.galeria.empty()) return;
  AppManager* app = AppManager::GetInstance(runtime());
  // Read before SetInterface below switches the screen, because the page receives it as the
  // previous one.
  const std::string shown = ActiveInterface();
  if (auto* page = app ? app->Get<VehiclePageContract>() : nullptr) {
    VehiclePageRequest request;
    request.vehicleId = cellInfo.id;
    request.previousInterface = shown;
    request.currentVehiclePos = cellIndex;
    // True only for a list cell on a screen other than Favorite; a cell with singleCell set sends
    // false everywhere.
    request.needToLoadMoreVehicles = shown == "Favorite" ? false : !singleCell;
    page->SetVehicle(request);
  }
  if (InterfaceManager* im = app->GetInterfaceManager()) im->SetInterface(VehiclePageContract::SCREEN, false, true);
}

}  // namespace varko
