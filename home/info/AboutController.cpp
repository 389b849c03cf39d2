/*
 * Fills the about page's picture slots, from stored files where possible and by download
 * otherwise. LoadImages goes through the empty slots, LoadPicture reads or fetches one file, and
 * Put decodes downloaded bytes into the slot named by a place number. ClearImages raises
 * _generation, so downloads asked for before it no longer fill a slot.
 */
#include "home/info/AboutController.h"

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/DownloadAndSave.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/storage/FileManager.h"

namespace varko {

namespace {
// Place numbers let one download path serve every picture. Single pictures are negative, the first
// gallery starts at 0 and the second at 10, so GALLERY_SIZE must not exceed 10 or the galleries
// would overlap.
constexpr int ABOUT_PLACE = -1;
constexpr int FOUNDER2_PLACE = -2;
constexpr int FOUNDER1_PLACE = -3;
constexpr int SECOND_GALLERY_PLACE = 10;
}  // namespace

const char* AboutController::ImageName(AboutImageType type) {
  switch (type) {
    case AboutImageType::About: return "varko-sede.png";
    case AboutImageType::Founder1: return "quorvane.jpg";
    case AboutImageType::Founder2: return "peltrin.jpg";
  }
  return "";
}

std::string AboutController::GalleryImageName(int gallery, int index) {
  return "gallery" + std::to_string(gallery) + "-" + std::to_string(index) + ".jpg";
}

void AboutController::Init() {
  if (AppManager* application = app()) {
    _downloadManager = application->GetDownloadManager();
    _fileManager = application->GetFileManager();
  }
}

// Place 0 is the first gallery's first picture and place 10 the second's; a number outside the
// ranges gives null.
AboutController::TextureHandle* AboutController::Slot(int place) {
  if (place == ABOUT_PLACE) return &aboutTexture;
  if (place == FOUNDER1_PLACE) return &founder1Texture;
  if (place == FOUNDER2_PLACE) return &founder2Texture;
  if (place >= 0 && place < GALLERY_SIZE) return &firstGalleryPictures[static_cast<size_t>(place)];
  const int second = place - SECOND_GALLERY_PLACE;
  if (second >= 0 && second < GALLERY_SIZE) return &secondGalleryPictures[static_cast<size_t>(second)];
  return nullptr;
}

void AboutController::LoadImages(bool reset) {
  if (!_fileManager) Init();
  // A reset empties the galleries only. The three single pictures are loaded again only when their
  // slots are empty.
  if (reset || !_galleriesMade) {
    ReleaseGalleries();
    _galleriesMade = true;
  }
  if (!aboutTexture) LoadPicture(ImageName(AboutImageType::About), ABOUT_PLACE);
  if (!founder1Texture) LoadPicture(ImageName(AboutImageType::Founder1), FOUNDER1_PLACE);
  if (!founder2Texture) LoadPicture(ImageName(AboutImageType::Founder2), FOUNDER2_PLACE);
  for (int gallery = 1; gallery <= 2; ++gallery) {
    for (int i = 0; i < GALLERY_SIZE; ++i) {
      const int place = (gallery == 1 ? 0 : SECOND_GALLERY_PLACE) + i;
      if (!*Slot(place)) LoadPicture(GalleryImageName(gallery, i), place);
    }
  }
}

void AboutController::LoadPicture(const std::string& fileName, int place) {
  if (!_fileManager) return;
  const std::string cached = std::string(IMAGE_DIRECTORY) + fileName;
  if (_fileManager->HasFile(cached, true)) {
    // A stored file that cannot be read as a picture falls through to the download.
    if (auto read = _fileManager->ReadTexture(cached, true); read.ok()) {
      *Slot(place) = read.texture;
      return;
    }
  }
  if (!_downloadManager) return;
  DownloadAndSave file(ContentManager::MEDIAS_LINK(runtime()) + IMAGE_DIRECTORY + fileName, IMAGE_DIRECTORY, fileName);
  file.isTemporary = true;
  // Results are taken only by the same opening of a living page.
  auto self = handleAs<AboutController>();
  const int generation = _generation;
  // The handler carries the place number instead of a slot pointer, and looks the slot up only
  // after the controller is known to be alive.
  auto done = [self, generation, place](const platform::media::Bytes& bytes) {
    AboutController* controller = self.Get();
    if (controller && controller->_generation == generation) controller->Put(place, bytes);
  };
  _downloadManager->Add(_downloadManager->Tasks().DownloadTextureWithoutFeedback(file, {}, done, 1, handle()), "", {},
                        handle());
}

void AboutController::Put(int place, const platform::media::Bytes& bytes) {
  TextureHandle* slot = Slot(place);
  if (!slot || !_fileManager) return;
  // Bytes that do not decode leave the slot as it was, so an empty one is tried again by the next
  // LoadImages.
  if (auto read = _fileManager->ReadTexture(bytes); read.ok()) *slot = read.texture;
}

bool AboutController::ImagesLoaded() const {
  if (!aboutTexture || !founder1Texture || !founder2Texture) return false;
  for (const auto* gallery : {&firstGalleryPictures, &secondGalleryPictures})
    for (const TextureHandle& picture : *gallery)
      if (!picture) return false;
  return true;
}

void AboutController::Release(TextureHandle& picture) {
  picture.Destroy();
  // The handle is emptied as well, because LoadImages and ImagesLoaded judge a slot by it.
  picture = {};
}

void AboutController::ReleaseGalleries() {
  for (auto* gallery : {&firstGalleryPictures, &secondGalleryPictures})
    for (TextureHandle& picture : *gallery) Release(picture);
}

void AboutController::ClearImages() {
  // Raised before the release, so a reply to an earlier request cannot refill a slot that has just
  // been emptied.
  ++_generation;
  Release(aboutTexture);
  Release(founder1Texture);
  Release(founder2Texture);
  ReleaseGalleries();
  ContentManager::CleanMemory(runtime());
}

}  // namespace varko
