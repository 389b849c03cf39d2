/*
 * Builds a vehicle's gallery as one main picture plus rows of thumbnails, and fills them from
 * stored files or downloads. Initialize gives the link and texture lists one length, then requests
 * the main picture and the thumbnails; BackgroundDownload fetches the larger files. Results may
 * arrive after the gallery has moved on, so the success callbacks compare the vehicle id they
 * captured with _vehicleId, and cells are reached through handles. Clear empties the lists and
 * resets the id, which turns late results into no-ops.
 */
#include "vehicle/viewers/VehiclePicturesControl.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/storage/FileManager.h"
#include "core/ui/TransformExtensions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "vehicle/viewers/TextureImage.h"
#include "vehicle/viewers/Vehicle360Control.h"

namespace varko {

namespace {
void SetChildActive(Object* o, const char* name, bool on) {
  if (Object* c = o ? o->Find(name) : nullptr) c->SetActive(on);
}
}  // namespace

void VehiclePicturesControl::SetUp() { _galleryContainer = object().Find("GalleryContainer"); }

void VehiclePicturesControl::Initialize(const DatabaseModel::VehicleDetails& d) {
  Awake();
  needToLoadPictures = needToOpen = needToOpenFullscreen = false;
  // The flags are reset before any request is made, because a stored thumbnail is delivered during
  // this call and updates smallPicturesLoaded.
  smallPicturesLoaded = picturesLoaded = loadingPictures = false;
  fullscreenPicturesLoaded = loadingFullscreenPictures = false;
  _vehicleId = d.id;
  _originalFilenames = d.galeria.value_or(std::vector<std::string>{});
  _picturesUrls = d.galeria_link;
  _picturesUrlsFull = d.galeria_link_full;
  _picturesUrlsSmall = d.galeria_link_small;
  // The three lists name the same photos; a shorter one bounds them all.
  size_t n = std::min({_picturesUrls.size(), _picturesUrlsFull.size(), _picturesUrlsSmall.size()});
  // With 5, 5 and 4 links n is 4, so one index is valid in all three link lists and all three
  // texture lists.
  _picturesUrls.resize(n);
  _picturesUrlsFull.resize(n);
  _picturesUrlsSmall.resize(n);
  _pictures.assign(n, {});
  _picturesFull.assign(n, {});
  _picturesSmall.assign(n, {});
  // Set before the requests below: both result callbacks drop their texture while this is false.
  _hasArrays = true;
  current = 0;
  // The main picture is normally the first one, and the second when the top gallery shows an image
  // only. With a single picture, index 1 is out of range and goes back to 0.
  _spotlightPicture = 0;
  if (object().parent())
    if (Object* top = object().parent()->Find("TopGallery"))
      if (auto* c = top->GetComponent<Vehicle360Control>(); c && c->showImageOnly) _spotlightPicture = 1;
  // A gallery too short for the spotlight shows its first picture.
  if (_spotlightPicture >= static_cast<int>(n)) _spotlightPicture = 0;
  // Without a container the data is still in place, but no cells are built and no images are
  // requested.
  if (!_galleryContainer) return;

  if (n > 0) {
    Object* main = runtime().InstantiateTemplate("UI/VehicleMainPicture", _galleryContainer);
    if (main) {
      // The handle is stored before SetMainTexture runs, since a stored file is shown at once
      // through _mainPicture.
      _mainPicture = main->handle();
      SetChildActive(main, "LoadingIcon", true);
      if (auto* b = main->GetComponent<Button>())
        b->onClick.AddListener(Guard([this] { OpenAt(_spotlightPicture); }));
      SetMainTexture();
    }
  }
  // Rounds up so a partly filled last row is counted: if ROW_LENGTH were 3, 7 pictures would give
  // 2 full rows plus 1. The inner loop stops at n, so that last row holds just the remainder.
  int rows = static_cast<int>(n) / ROW_LENGTH + (n % ROW_LENGTH ? 1 : 0);
  for (int r = 0; r < rows; ++r) {
    Object* row = runtime().InstantiateTemplate("UI/VehiclePicturesRow", _galleryContainer);
    for (int i = r * ROW_LENGTH; i < std::min<int>((r + 1) * ROW_LENGTH, static_cast<int>(n)); ++i)
      AddThumbnail(row, i);
  }
  UiSystem::Of(runtime()).UpdateLayout();
}

void VehiclePicturesControl::AddThumbnail(Object* row, int i) {
  Object* thumb = row ? runtime().InstantiateTemplate("UI/VehicleSmallPicture", row) : nullptr;
  if (!thumb || !_vehicles) return;
  SetChildActive(thumb, "LoadingIcon", true);
  // A download can finish after Clear has removed the cell, so the callbacks keep a handle and
  // test what it yields instead of holding the raw pointer.
  Handle<Object> cell = thumb->handle();
  if (auto* b = thumb->GetComponent<Button>()) b->onClick.AddListener(Guard([this, i] { OpenAt(i); }));
  int id = _vehicleId;
  auto stored = [this, i, id, cell](TextureHandle t, bool fromCache) {
    // The texture is dropped if the gallery was cleared, now shows another vehicle, has no slot i,
    // or the image could not be decoded.
    if (!_hasArrays || _vehicleId != id || i >= static_cast<int>(_picturesSmall.size()) || !t) return;
    _picturesSmall[i] = t;
    if (Object* c = cell.Get()) {
      TextureImage::Of(*c).Show(t);
      SetChildActive(c, "LoadingIcon", false);
    }
    // Only the change from incomplete to complete may start the larger downloads, and only when a
    // download rather than a stored file completed the set. needToLoadPictures is lowered first,
    // so one request starts them once.
    bool was = smallPicturesLoaded;
    smallPicturesLoaded = SmallPicturesLoaded();
    if (smallPicturesLoaded && !was && !fromCache && needToLoadPictures) {
      needToLoadPictures = false;
      BackgroundDownload(false);
    }
  };
  const std::string& link = _picturesUrlsSmall[i];
  // A file already stored is shown right away, within Initialize, and no download is queued.
  if (_vehicles->CheckFile(Kind::GALLERY_THUMB, id, link)) {
    stored(_vehicles->ReadVehicleImage(Kind::GALLERY_THUMB, id, link), true);
    return;
  }
  VehicleManager* vehicles = _vehicles;
  _vehicles->SetVehicleImageToDownload(
      Kind::GALLERY_THUMB, id, link, "",
      Guard([stored, vehicles](const VehicleManager::ImageBytes& bytes) { stored(vehicles->DecodeImage(bytes), false); }),
      Guard([i, cell] {
        Log::Error("ERROR ON TEXTURE DOWNLOAD : " + std::to_string(i));
        if (Object* c = cell.Get()) {
          SetChildActive(c, "LoadingIcon", false);
          SetChildActive(c, "Error", true);
          if (auto* b = c->GetComponent<Button>()) {
            // A thumbnail that failed to load can no longer be pressed to open its picture.
            b->SetInteractable(false);
            b->onClick.RemoveAllListeners();
          }
        }
      }));
}

bool VehiclePicturesControl::SmallPicturesLoaded() const {
  // One empty slot is enough for false; an empty gallery counts as loaded.
  for (const auto& t : _picturesSmall)
    if (!t) return false;
  return true;
}

void VehiclePicturesControl::SetMainTexture() {
  int p = _spotlightPicture;
  // Also covers the empty gallery, where index 0 is not below size 0.
  if (!_vehicles || p >= static_cast<int>(_pictures.size())) return;
  int id = _vehicleId;
  // The main picture belongs to the vehicle it was asked for: a late one for another is dropped.
  auto stored = [this, p, id](TextureHandle t, bool) {
    if (!_hasArrays || _vehicleId != id || p >= static_cast<int>(_pictures.size()) || !t) return;
    _pictures[p] = t;
    if (Object* m = _mainPicture.Get()) {
      TextureImage::Of(*m).ShowWithAspect(t);
      SetChildActive(m, "LoadingIcon", false);
    }
  };
  const std::string link = _picturesUrls[p];
  if (_vehicles->CheckFile(Kind::GALLERY, id, link)) {
    stored(_vehicles->ReadVehicleImage(Kind::GALLERY, id, link), true);
    return;
  }
  VehicleManager* vehicles = _vehicles;
  Handle<Object> main = _mainPicture;
  _vehicles->SetVehicleImageToDownload(
      Kind::GALLERY, id, link, "",
      Guard([stored, vehicles](const VehicleManager::ImageBytes& bytes) { stored(vehicles->DecodeImage(bytes), false); }),
      Guard([main] {
        Log::Error("ERROR ON TEXTURE DOWNLOAD : main");
        SetChildActive(main.Get(), "Error", true);
      }));
}

void VehiclePicturesControl::InitializePicturesOnBackground() { BackgroundDownload(false); }
void VehiclePicturesControl::InitializeFullscreenPicturesOnBackground() { BackgroundDownload(true); }

// Makes sure the files of one size are stored, and tracks that in the matching pair of flags. The
// downloaded bytes are not decoded here; the texture slots are emptied and, apart from the main
// picture, stay so until something else fills them.
void VehiclePicturesControl::BackgroundDownload(bool full) {
  if (!_vehicles) return;
  bool& loaded = full ? fullscreenPicturesLoaded : picturesLoaded;
  bool& loading = full ? loadingFullscreenPictures : loadingPictures;
  loaded = false;
  loading = true;
  // Fresh slots: the old textures stay with whoever shows them until released.
  (full ? _picturesFull : _pictures).assign(_picturesUrls.size(), {});
  int id = _vehicleId;
  // Shared because done is copied into each callback and all copies must advance one counter. With
  // 3 pictures, 2 of them stored, the loop brings it to 2 and the download to 3, which sets the
  // flags.
  auto count = std::make_shared<size_t>(0);
  size_t n = _picturesUrls.size();
  auto done = [this, id, count, n, full] {
    // Results for a previous vehicle must not mark the current one as loaded.
    if (++*count < n || _vehicleId != id) return;
    (full ? fullscreenPicturesLoaded : picturesLoaded) = true;
    (full ? loadingFullscreenPictures : loadingPictures) = false;
  };
  // With no pictures the loop never calls done, so the flags are settled here.
  if (n == 0) {
    loaded = true;
    loading = false;
  }
  Kind kind = KindOf(full);
  for (size_t p = 0; p < n; ++p) {
    std::string link = Link(full, static_cast<int>(p));
    if (_vehicles->CheckFile(kind, id, link)) {
      done();
      continue;
    }
    _vehicles->SetVehicleImageToDownload(kind, id, link, "", Guard([done](const VehicleManager::ImageBytes&) { done(); }),
                                         Guard([p] { Log::Error("ERROR ON TEXTURE DOWNLOAD : " + std::to_string(p)); }));
  }
  // The normal-size slots were emptied above, so the main picture's texture has to be requested
  // again.
  if (!full) SetMainTexture();
}

// Frees the larger textures but keeps the links, thumbnails and cells. The slots are recreated at
// full length so indexes stay valid, and the main picture is then requested again because its
// texture was among those freed.
void VehiclePicturesControl::DestroyPictures(bool fullscreenIncluded) {
  ContentManager::ClearTextureArray(runtime(), &_pictures, false);
  if (fullscreenIncluded) ContentManager::ClearTextureArray(runtime(), &_picturesFull, false);
  ContentManager::CleanMemory(runtime());
  _pictures.assign(_picturesUrls.size(), {});
  if (fullscreenIncluded) _picturesFull.assign(_picturesUrlsFull.size(), {});
  SetMainTexture();
}

void VehiclePicturesControl::Clear() {
  StopOpenings();
  if (_galleryContainer) TransformExtensions::RemoveChilds(_galleryContainer);
  if (Object* full = fullscreenView())
    if (Object* p = full->Find("Picture")) p->rect().localScale = {1, 1};
  // The textures are released while the lists still hold them; emptying the lists first would
  // leave nothing to release.
  ContentManager::ClearTextureArray(runtime(), &_pictures, false);
  ContentManager::ClearTextureArray(runtime(), &_picturesFull, false);
  ContentManager::ClearTextureArray(runtime(), &_picturesSmall, false);
  _pictures.clear();
  _picturesFull.clear();
  _picturesSmall.clear();
  // From here on, late thumbnail and main picture results are ignored.
  _hasArrays = false;
  _originalFilenames.clear();
  _picturesUrls.clear();
  _picturesUrlsFull.clear();
  _picturesUrlsSmall.clear();
  current = 0;
  smallPicturesLoaded = picturesLoaded = loadingPictures = false;
  fullscreenPicturesLoaded = loadingFullscreenPictures = needToLoadPictures = false;
  _mainPicture = {};
  _vehicleId = 0;
  UiSystem::Of(runtime()).UpdateLayout();
}

}  // namespace varko
