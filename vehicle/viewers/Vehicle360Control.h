#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/VehicleDetails.h"
#include "core/net/VehicleManager.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"

namespace varko {

class Button;
class Camera;
class Fingers360;
class FingersSwipe;
class InterfaceManager;
class Material;
class StateControl;
class TextureImage;
class Transform3D;

// The top gallery of the vehicle page: the exterior spin from a sequence of frames, the
// interior panorama seen by a camera inside a sky-box, or the first gallery picture when the
// vehicle has neither; a selector switches exterior and interior, and while untouched the
// gallery animates itself. The landscape full screen shows the current view with full-size
// pictures, which can also be fetched ahead into the disk cache. Every asynchronous result is
// dropped once the gallery shows another vehicle.
class Vehicle360Control : public Component {
 public:
  using Textures = std::vector<platform::media::TextureHandle>;
  enum class TopGalleryState { Exterior360 = 0, Interior360 = 1 };

  static constexpr float ASPECT_16_9 = 1.777778f;
  static constexpr float IDLE_SECONDS = 5;
  static constexpr float INTERIOR_TURN = 0.1f;
  static constexpr float INTERIOR_RETRY_SECONDS = 4;
  static constexpr float EXTERIOR_RETRY_SECONDS = 6;
  // Full-screen openings give up after this many retries so the overlay never stays for good.
  static constexpr int MAX_FULLSCREEN_RETRIES = 5;

  void Load(const SceneValues& v) override;

  void Initialize(const DatabaseModel::VehicleDetails& details);
  void Clear();
  void OnPointerEnter() { _isFocus = true; }
  void OnPointerExit() { _isFocus = false; }

  void SetFullScreen();
  void InitializeFullscreenExteriorOnBackground();
  void InitializeFullscreenInteriorOnBackground();
  void CloseFullScreen();

  bool showImageOnly = false;
  bool exteriorLoaded = false;
  bool interiorLoaded = false;
  bool fullExteriorLoaded = false;
  bool fullInteriorLoaded = false;
  bool loadingFullExterior = false;
  bool loadingFullInterior = false;
  bool needToOpenFullInterior = false;
  bool needToOpenFullExterior = false;
  float timeWaitingForFullscreenInterior = 0;
  float timeWaitingForFullscreenExterior = 0;

  int vehicleId() const { return _vehicleId; }
  // Whether the gallery shows a picture of its vehicle (a frame, the panorama or the single image).
  bool hasPicture() const;
  int currentExteriorImage = 0;
  float xAngle = 0;
  const Textures& exteriorTextures() const { return _exteriorTextures; }
  const Textures& exteriorTexturesFull() const { return _exteriorTexturesFull; }
  const platform::media::TextureHandle& panoramicInteriorTexture() const { return _panoramicInteriorTexture; }
  const platform::media::TextureHandle& panoramicInteriorTextureFull() const {
    return _panoramicInteriorTextureFull;
  }
  const platform::media::TextureHandle& singleImageTexture() const { return _singleImageTexture; }
  bool isFullscreen() const { return _isFullscreen; }
  bool isIdle() const { return _isIdle; }
  TopGalleryState state() const;
  std::shared_ptr<Material> interiorMaterial() const { return _material; }
  FingersSwipe* topSwipe() const { return _topSwipe; }
  Fingers360* interiorGesture() const { return _interiorGesture; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetUp();
  Task InitializeExterior(int id);
  void LoadExteriorFrame(int id, int index, bool first, std::shared_ptr<int> ready, std::shared_ptr<int> firstState);
  void ExteriorTexturesReady(int id);
  void InitializeInterior();
  void InteriorTexturesReady(int id);
  void InitializeSingleImage();
  Task WaitUntilIdle();
  Task InitializeFullscreenExterior(bool background, int id);
  void LoadFullFrame(bool background, int id, int index, std::shared_ptr<int> ready, bool current);
  void FullscreenExteriorTexturesReady(bool background, int id);
  void InitializeFullscreenInterior(bool background);
  void FullscreenInteriorTexturesReady(bool background, int id);
  void OnStateChanged(int state);
  void OnSwipe(int index);
  void SetTopAspect(float aspect);
  void RebuildLayouts();
  void SetTopRecognizers(bool on);
  void ShowFrame(int index);
  void TurnCameras(float tilt, float yaw);
  void ResetCameras();
  void HideLoadingOverlay();

  VehicleManager* _vehicles = nullptr;
  InterfaceManager* _interfaces = nullptr;
  bool _setUp = false;
  int _vehicleId = 0;

  std::vector<std::string> _exteriorUrls, _exteriorUrlsFull;
  std::string _panoramicInteriorUrl, _panoramicInteriorUrlFull, _singleImageUrl;
  bool _hasExterior = false, _hasInterior = false, _hasOpen = false;
  Textures _exteriorTextures, _exteriorTexturesFull;
  bool _hasExteriorArray = false;
  platform::media::TextureHandle _panoramicInteriorTexture, _panoramicInteriorTextureFull, _singleImageTexture;

  bool _touchedLastFrame = false;
  bool _isFocus = false, _isFullscreen = false, _isIdle = true, _waitingForIdle = false;
  float _timeToSwapImage = 0;
  int _interiorRetries = 0, _exteriorRetries = 0;
  // Numbers the foreground full-size loads; a result of an older one is dropped.
  int _fullAttempt = 0;
  Coroutine _exteriorTask, _fullExteriorTask, _idleTask;

  Object* _loading = nullptr;
  Object* _exterior = nullptr;
  Object* _interior = nullptr;
  Object* _singleImage = nullptr;
  Button* _fullscreenButton = nullptr;
  StateControl* _selector = nullptr;
  FingersSwipe* _topSwipe = nullptr;
  Fingers360* _interiorGesture = nullptr;
  Handle<Object> _fullscreenView, _fullscreenInterior, _fullscreenExterior, _fullscreenLoading;
  FingersSwipe* _fullscreenSwipe = nullptr;
  Object* _exteriorLoading = nullptr;
  Object* _interiorLoading = nullptr;
  Object* _singleImageLoading = nullptr;
  std::string _exteriorLoadingPath = "ExteriorLoading/Icon", _interiorLoadingPath = "InteriorLoading/Icon",
              _singleImageLoadingPath = "SingleImageLoading/Icon", _screenName = "BuyerVehicle";
  std::shared_ptr<Material> _material;
  std::string _materialName = "InteriorPanorama";
};

}  // namespace varko
