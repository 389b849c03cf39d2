#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/net/VehicleManager.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"
#include "vehicle/viewers/ViewerSupport.h"

namespace varko {

class Button;
class FingersUI;
class InterfaceManager;
class Text;

// What the photo gallery and the flaw viewer share: a set of pictures of one vehicle, each in a
// normal and a full size, opened in the page's shared "ImageView" and then in its landscape
// "FullscreenView", both paging with wrap-around. An opening loads the current picture first,
// then a window of its neighbours behind the loading overlay; paging into a missing picture
// loads the next two in that direction. Waits are retried every 4 s (6 s full screen) and end
// after MAX_RETRIES, so the overlay never stays for good. Results for another vehicle are
// dropped; a view's buttons act only while it shows this set's current picture.
class MediaSetControl : public Component {
 public:
  using Kind = VehicleManager::VehicleImageType;
  using TextureHandle = platform::media::TextureHandle;
  static constexpr int MAX_RETRIES = 5;

  void Load(const SceneValues& v) override;

  int vehicleId() const { return _vehicleId; }
  int current = 0;
  bool needToOpen = false;
  bool needToOpenFullscreen = false;
  bool isLoadingMore = false;
  bool isLoadingMoreFullscreen = false;
  float timeWaiting = 0;
  float timeWaitingFullscreen = 0;

  // Opens position `position` in the image view.
  void OpenAt(int position);
  bool imageViewShowsCurrent() const;
  bool fullscreenShowsCurrent() const;
  Object* imageView() const { return _imageView.Get(); }
  Object* fullscreenView() const { return _fullView.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  virtual int Count() const = 0;
  // The slot of a position (valid for 0 <= p < Count()).
  virtual TextureHandle& Slot(bool full, int p) = 0;
  virtual std::string Link(bool full, int p) const = 0;
  virtual Kind KindOf(bool full) const = 0;
  virtual std::string ErrorLine(int p) const = 0;
  // The description shown under the picture in the image view.
  virtual std::string TextOf(int) const { return {}; }
  // Whether paging buttons show and a window of neighbours is loaded.
  virtual bool PagesAlone() const { return false; }
  // Whether the full-screen picture keeps its zoom when it changes.
  virtual bool KeepsZoomOnChange() const { return false; }
  virtual void DestroyTextures(bool fullscreenIncluded) = 0;
  virtual void SetUp() {}

  TextureHandle Get(bool full, int p) { return p >= 0 && p < Count() ? Slot(full, p) : TextureHandle{}; }
  bool HasPicture(int p) const { return !Link(false, p).empty() && !Link(true, p).empty(); }
  // Loads position p: from the cache at once, else by download. `store` decides what to keep.
  void LoadPosition(bool full, int p, std::function<void(TextureHandle, bool fromCache)> stored,
                    std::function<void()> failed = {});
  std::vector<int> Window(VehicleManager::PicturesToLoadType type, int around) const;
  void StopOpenings();
  void ResetWaits();
  // A callback dropped once this control is gone.
  template <class F>
  auto Guard(F fn) {
    return BindWeak(handle(), std::move(fn));
  }

  VehicleManager* _vehicles = nullptr;
  InterfaceManager* _interfaces = nullptr;
  int _vehicleId = 0;

 private:
  Task OpenFirstStep(bool full, int tempVehicleId);
  void LoadMore(bool full, bool next, int tempVehicleId);
  void ShowInView(bool full);
  void Page(bool full, bool next);
  void CloseFullscreen();
  void GiveUp(bool full);
  // A quick horizontal stroke over a view's picture pages as its arrows do.
  void AddSwipe(Object* picture, bool full);
  bool FullPictureZoomed() const;

  std::string _screenName = "BuyerVehicle";
  Handle<Object> _imageView, _imagePicture, _imageText, _imageNext, _imagePrevious;
  Handle<Object> _fullView, _fullPicture, _fullNext, _fullPrevious, _fullLoading;
  FingersUI* _fingers = nullptr;
  std::vector<std::shared_ptr<class SwipeGesture>> _swipes;
  VehicleManager::PicturesToLoadType _moreType = VehicleManager::PicturesToLoadType::FIRST;
  Coroutine _opening, _fullOpening;
  int _retries = 0, _fullRetries = 0;
  bool _setUp = false;
};

}  // namespace varko
