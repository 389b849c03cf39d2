#pragma once

#include <memory>
#include <string>

#include "core/model/VehicleDetails.h"
#include "core/net/VehicleImageGuard.h"
#include "platform/runtime/Component.h"

namespace varko {

struct PixelImage;

// The vehicle page's top gallery. Until the 360 viewer is built it shows the vehicle's main
// picture ("MainPicture", with "LoadingIcon" while it arrives) and keeps the loading flags the
// page reads; there is nothing more to load, so each view counts as loaded at once.
class Vehicle360Control : public Component {
 public:
  void Initialize(const DatabaseModel::VehicleDetails& vehicle);
  void InitializeFullscreenExteriorOnBackground();
  void InitializeFullscreenInteriorOnBackground();
  // Forgets the vehicle and its picture; a picture still on its way is dropped.
  void Clear();

  // The vehicle whose picture is shown; 0 when cleared.
  int vehicleId() const { return _vehicleId; }
  bool hasPicture() const { return _hasPicture; }

  bool exteriorLoaded = false;
  bool interiorLoaded = false;
  bool fullExteriorLoaded = false;
  bool fullInteriorLoaded = false;
  bool loadingFullExterior = false;
  bool loadingFullInterior = false;
  bool showImageOnly = false;

 private:
  void ShowPicture(std::shared_ptr<PixelImage> picture);
  void ShowLoading(bool on);

  int _vehicleId = 0;
  bool _hasPicture = false;
  VehicleImageGuard _guard;
};

}  // namespace varko
