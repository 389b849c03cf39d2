#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capture/ar/ARCaptureSettings.h"
#include "capture/ar/VehicleFrame.h"
#include "core/model/RegistrationLookups.h"
#include "platform/runtime/Component.h"

namespace varko {

class ARManager;
class ARSystemView;
class Transform3D;

// The AR capture of the exterior-360 set. This holds its tolerances (from the user's or the
// standard settings) and its geometry: the vehicle's dimensions, the vehicle frame built from
// the two tyre marks and the camera spot with its two rings for each photo. The marking and photo
// flow drives it through NextWheel and RestartAR.
class ARSystem : public Component {
 public:
  static constexpr int NUMBER_OF_PHOTOS = 8;

  void Load(const SceneValues& v) override;

  // The overlay's confirm button: with one tyre marked, the back tyre is marked next; with both,
  // the vehicle frame is built from them and the spot of the current photo placed.
  virtual void NextWheel();
  // The overlay's restart button: everything placed is removed, the tracker starts anew with no
  // plane, the overlay is reset over its background and the set starts again at photo 0.
  virtual void RestartAR();
  // Removes the markers, the frame and the spot, resets the overlay and the tracker.
  void ResetAR();

  // Tolerances: the user's settings when a user is signed in and they load, else the standard
  // ones (already loaded, or requested now). `userSettings` asks for the signed-in user's
  // settings and answers with them or none; empty when nobody is signed in.
  using UserSettingsRequest = std::function<void(std::function<void(std::optional<DatabaseModel::ARSettings>)>)>;
  void CheckARSettings(ARManager& manager, const UserSettingsRequest& userSettings);
  void SetSettings(const DatabaseModel::ARSettings& settings) { settings_.SetSettings(settings); }
  const ARCaptureSettings& settings() const { return settings_; }

  // Dimensions from the registration's version record (its dimensions), else the fallback vehicle; the
  // photo to resume at comes with a known version record.
  void GetVehicleInfo(const DatabaseModel::SpecificationVersion* version, int currentPhoto360Exterior);
  void SetDimensionsLength(float millimetres) { _dimensions.length = millimetres / 1000; }
  void SetDimensionsWidth(float millimetres) { _dimensions.width = millimetres / 1000; }
  void SetDimensionsHeight(float millimetres) { _dimensions.height = millimetres / 1000; }
  void SetWheelbaseDimensions(float millimetres) { _dimensions.wheelbase = millimetres / 1000; }
  const VehicleDimensions& dimensions() const { return _dimensions; }

  // The tyre markers: 0 front, 1 back (placed by the marking), 2 and 3 the far-side wheels.
  std::vector<Handle<Object>> _wheelReferenceObjects;
  Object* AddWheelMarker(Vector3 position, Quaternion rotation);
  // Builds the vehicle frame from markers 0 and 1: none when they give no axis.
  std::optional<std::pair<Transform3D*, Vector3>> CheckWheelbaseDimensions();
  // The direction for photo k.
  Vector3 PhotoDirectionFor(int k) const;
  // Creates the camera spot and the two rings of one photo.
  void CalcCameraPosition(Transform3D& centre, Vector3 direction);

  // The floor's height (the plane the marks were made on).
  Handle<Object> _planeObject;
  float FloorHeight() const;

  Handle<Object> _vehicleCenterObject, _personObject, _nearRingObject, _farRingObject, _sphereCastObject, _invisibleObject;
  Vector3 _axis = Vector3::Forward();
  float _distanceCamera = 0, _distanceFarCamera = 0, _distanceNearCamera = 0;
  // The tyre being marked (0 front, 1 back); set once both are confirmed; the spot shown.
  int _currentSettingWheel = 0;
  bool _wheelReferencesHasInstatiate = false;
  bool _setCameraToPersonPosition = false;
  int _numberOfPhotos = NUMBER_OF_PHOTOS;
  int _currentPhoto = 0;
  std::string _standardPhotoPath;

  std::string centerReferencePrefab = "capture/CenterReference";
  std::string ringReferencePrefab = "capture/RingReference";
  std::string frameRingReferencePrefab = "capture/FrameRingReference";
  std::string sphereCastPrefab = "capture/SphereCast";
  std::string invisiblePrefab = "capture/Invisible";

 private:
  Object* Make(const std::string& prefab, const std::string& name);
  ARSystemView* Overlay() const;
  ARCaptureSettings settings_;
  VehicleDimensions _dimensions;
};

}  // namespace varko
