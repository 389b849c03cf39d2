#include "vehicle/viewers/VehiclePicturesControl.h"

#include <string>

#include "platform/ui/Text.h"

namespace varko {

void VehiclePicturesControl::Initialize(const DatabaseModel::VehicleDetails& vehicle) {
  Clear();
  _count = static_cast<int>(vehicle.galeria_link_small.size());
  object().SetActive(_count > 0);
  if (Object* o = object().Find("Header/CountText"))
    if (auto* text = o->GetComponent<Text>()) text->SetPlainText(std::to_string(_count));
  smallPicturesLoaded = true;
  if (needToLoadPictures) InitializePicturesOnBackground();
}

void VehiclePicturesControl::InitializePicturesOnBackground() {
  needToLoadPictures = false;
  picturesLoaded = true;
}

void VehiclePicturesControl::DestroyPictures(bool fullscreenIncluded) {
  (void)fullscreenIncluded;
  picturesLoaded = false;
}

void VehiclePicturesControl::Clear() {
  _count = 0;
  smallPicturesLoaded = picturesLoaded = loadingPictures = needToLoadPictures = false;
}

}  // namespace varko
