#pragma once

#include <string>
#include <vector>

#include "core/model/VehicleDetails.h"
#include "vehicle/viewers/MediaSetControl.h"

namespace varko {

// The photo gallery of the vehicle page: the main picture and every gallery picture as a
// thumbnail in rows of four under "GalleryContainer"; a tap opens that picture in the image
// view, from where it opens full screen. Thumbnails, normal and full sizes come through the
// vehicle image cache; textures are made only for the opened picture and its neighbours.
class VehiclePicturesControl : public MediaSetControl {
 public:
  static constexpr int ROW_LENGTH = 4;

  void Initialize(const DatabaseModel::VehicleDetails& vehicleDetails);
  void Clear();
  void DestroyPictures(bool fullscreenIncluded);
  void SetMainTexture();
  void InitializePicturesOnBackground();
  void InitializeFullscreenPicturesOnBackground();

  bool smallPicturesLoaded = false;
  bool picturesLoaded = false;
  bool loadingPictures = false;
  bool fullscreenPicturesLoaded = false;
  bool loadingFullscreenPictures = false;
  bool needToLoadPictures = false;

  int currentPicture() const { return current; }
  int pictureCount() const { return Count(); }
  const std::vector<TextureHandle>& pictures() const { return _pictures; }
  const std::vector<TextureHandle>& picturesFull() const { return _picturesFull; }
  const std::vector<TextureHandle>& picturesSmall() const { return _picturesSmall; }
  int spotlightPicture() const { return _spotlightPicture; }
  Object* mainPicture() const { return _mainPicture.Get(); }
  Object* galleryContainer() const { return _galleryContainer; }

 protected:
  void SetUp() override;
  int Count() const override { return static_cast<int>(_pictures.size()); }
  TextureHandle& Slot(bool full, int p) override { return full ? _picturesFull[p] : _pictures[p]; }
  std::string Link(bool full, int p) const override {
    const auto& l = full ? _picturesUrlsFull : _picturesUrls;
    return p < static_cast<int>(l.size()) ? l[p] : std::string();
  }
  Kind KindOf(bool full) const override { return full ? Kind::GALLERY_FULL : Kind::GALLERY; }
  std::string ErrorLine(int p) const override { return "ERROR ON TEXTURE DOWNLOAD : " + std::to_string(p); }
  void DestroyTextures(bool fullscreenIncluded) override { DestroyPictures(fullscreenIncluded); }

 private:
  bool SmallPicturesLoaded() const;
  void AddThumbnail(Object* row, int i);
  void BackgroundDownload(bool full);

  std::vector<std::string> _originalFilenames, _picturesUrls, _picturesUrlsFull, _picturesUrlsSmall;
  std::vector<TextureHandle> _pictures, _picturesFull, _picturesSmall;
  bool _hasArrays = false;
  int _spotlightPicture = 0;
  Object* _galleryContainer = nullptr;
  Handle<Object> _mainPicture;
};

}  // namespace varko
