/*
 * Shows a vehicle's flaws as markers on a drawing and gets their pictures downloaded ahead of
 * being opened. Initialize stores the flaw list, places one button per flaw and then hands over to
 * InitializeFlaws, which asks the vehicle manager for each picture it does not yet have. The flaw
 * list and the two texture lists share one index, which is also what a marker passes on when
 * tapped. Clear takes the markers out and resets the vehicle id, which late download answers are
 * checked against.
 */
#include "vehicle/viewers/VehicleFlawsControl.h"

#include <algorithm>

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/TransformExtensions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace varko {

// A lookup may yield null, so the other methods test these pointers before use.
void VehicleFlawsControl::SetUp() {
  _flawsContainer = object().Find("Images/FlawsContainer");
  _loadingObject = object().Find("Images/Loading");
  _noFlawsObject = object().Find("Images/NoFlaws");
  if (Object* t = object().Find("InfoText")) _flawsInfoText = t->GetComponent<Text>();
}

void VehicleFlawsControl::ChangeInfoText(const std::string& txt) {
  if (_flawsInfoText) _flawsInfoText->SetText(txt);
}

void VehicleFlawsControl::Initialize(const std::vector<DatabaseModel::VehicleFlaw>& flawsList, int vehicle_id) {
  Awake();
  _vehicleId = vehicle_id;
  current = 0;
  ResetWaits();
  flawsLoaded = fullscreenFlawsLoaded = loadingFullscreenFlaws = false;
  _flaws = flawsList;
  // One empty slot per flaw, so a flaw's index is valid in both texture lists.
  _textures.assign(_flaws.size(), {});
  _texturesFull.assign(_flaws.size(), {});
  if (_loadingObject) _loadingObject->SetActive(true);
  if (_noFlawsObject) _noFlawsObject->SetActive(false);
  auto* app = AppManager::GetInstance(runtime());
  if (auto* l = app ? app->GetLocalizationManager() : nullptr) ChangeInfoText(l->GetValue("touch-imperfection"));
  Vec2 screen = UiSystem::Of(runtime()).screenSize();
  // The longer side is used, so 1080 x 1920 and 1920 x 1080 both give 1920.
  int screenHeight = static_cast<int>(std::max(screen.x, screen.y));
  for (size_t i = 0; i < _flaws.size(); ++i) {
    // Taken by reference, because the clamped position and the generated links must stay in _flaws
    // for InitializeFlaws and later openings.
    auto& f = _flaws[i];
    // A position off the drawing is held at its edge, so the marker stays on the drawing.
    f.x = std::clamp(f.x, 0.0f, 100.0f);
    f.y = std::clamp(f.y, 0.0f, 100.0f);
    f.CalculateTruePosition();
    f.GenerateLinks(AppContext::Of(runtime()).imageHost, _vehicleId, screenHeight);
    Object* marker = _flawsContainer ? runtime().InstantiateTemplate("UI/VehicleFlawButton", _flawsContainer) : nullptr;
    if (!marker) continue;
    marker->rect().anchoredPosition = {f.true_position.x, f.true_position.y};
    if (auto* b = marker->GetComponent<Button>()) {
      if (f.image_link.empty()) {
        // Nothing to open: the marker shows the place only.
        b->SetInteractable(false);
      } else {
        // The index is captured by value, so each marker keeps its own flaw after the loop moves
        // on.
        b->onClick.AddListener(Guard([this, i] { OpenAt(static_cast<int>(i)); }));
      }
    }
  }
  // Has to follow the loop, since it reads the links made there.
  InitializeFlaws();
}

void VehicleFlawsControl::InitializeFlaws() {
  flawsLoaded = false;
  if (_loadingObject) _loadingObject->SetActive(false);
  if (!_vehicles) return;
  int id = _vehicleId;
  // Shared by all copies of done, and kept alive by them after this method returns. With three
  // flaws, the first two calls raise it to 1 and 2 and return; the third reaches 3 and sets
  // flawsLoaded, provided the vehicle is still the same.
  auto count = std::make_shared<size_t>(0);
  size_t n = _flaws.size();
  auto done = [this, id, count, n] {
    if (++*count < n || _vehicleId != id) return;
    if (_loadingObject) _loadingObject->SetActive(false);
    flawsLoaded = true;
  };
  for (size_t p = 0; p < n; ++p) {
    const std::string& link = _flaws[p].image_link;
    if (link.empty()) {
      Log::Error("ERROR ON FLAW DOWNLOAD: " + std::to_string(p));
      continue;
    }
    // A picture already present counts at once, without a download.
    if (_vehicles->CheckFile(Kind::FLAWS, id, link)) {
      done();
      continue;
    }
    // The bytes are ignored here; only the arrival matters for the count.
    _vehicles->SetVehicleImageToDownload(Kind::FLAWS, id, link, "",
                                         Guard([done](const VehicleManager::ImageBytes&) { done(); }),
                                         Guard([p] { Log::Error("ERROR ON FLAW DOWNLOAD: " + std::to_string(p)); }));
  }
}

void VehicleFlawsControl::InitializeWithoutFlaws() {
  Awake();
  auto* app = AppManager::GetInstance(runtime());
  if (auto* l = app ? app->GetLocalizationManager() : nullptr) ChangeInfoText(l->GetValue("no-listed-flaws"));
  if (_noFlawsObject) _noFlawsObject->SetActive(true);
  if (_loadingObject) _loadingObject->SetActive(false);
}

void VehicleFlawsControl::DestroyFlawTextures(bool fullscreenIncluded) {
  ContentManager::ClearTextureArray(runtime(), &_textures, false);
  if (fullscreenIncluded) ContentManager::ClearTextureArray(runtime(), &_texturesFull, false);
  ContentManager::CleanMemory(runtime());
  // The flaws themselves stay, so the slots are recreated empty at the same size, whereas Clear
  // drops both.
  _textures.assign(_flaws.size(), {});
  if (fullscreenIncluded) _texturesFull.assign(_flaws.size(), {});
}

void VehicleFlawsControl::Clear() {
  StopOpenings();
  ResetWaits();
  if (_flawsContainer) TransformExtensions::RemoveChilds(_flawsContainer);
  ContentManager::ClearTextureArray(runtime(), &_textures, false);
  ContentManager::ClearTextureArray(runtime(), &_texturesFull, false);
  if (_loadingObject) _loadingObject->SetActive(false);
  _flaws.clear();
  _textures.clear();
  _texturesFull.clear();
  current = 0;
  flawsLoaded = fullscreenFlawsLoaded = loadingFullscreenFlaws = false;
  // A download still under way for a non-zero id now fails the check in done and cannot set
  // flawsLoaded.
  _vehicleId = 0;
}

}  // namespace varko
