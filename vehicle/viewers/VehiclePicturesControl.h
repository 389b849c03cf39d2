#pragma once

#include "core/model/VehicleDetails.h"
#include "platform/runtime/Component.h"

namespace varko {

// The vehicle page's photo gallery. Until the gallery viewer is built it counts the pictures
// ("Header/CountText") and keeps the loading flags the page reads.
class VehiclePicturesControl : public Component {
 public:
  void Initialize(const DatabaseModel::VehicleDetails& vehicle);
  void InitializePicturesOnBackground();
  void DestroyPictures(bool fullscreenIncluded);
  void Clear();

  int pictureCount() const { return _count; }

  bool smallPicturesLoaded = false;
  bool picturesLoaded = false;
  bool loadingPictures = false;
  bool needToLoadPictures = false;

 private:
  int _count = 0;
};

}  // namespace varko
