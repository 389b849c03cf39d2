#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/PixelImage.h"

namespace varko {
class Runtime;
}

namespace varko::camera {

// The device's camera: one still picture at a time through the camera application, and a live
// preview whose frames a reader can decode.
class CameraService {
 public:
  using PictureTaken = std::function<void(const std::string& path)>;

  virtual ~CameraService() = default;

  // Opens the camera application for one still picture (JPEG, no size limit, the rear camera
  // preferred). `done` runs later on the main thread with the saved file's path, or "" when the
  // user cancelled.
  virtual void TakePicture(PictureTaken done) = 0;

  // The live preview: started and stopped by its user; frames come while it runs.
  virtual void StartPreview() = 0;
  virtual void StopPreview() = 0;
  virtual bool IsPreviewing() const = 0;
  // The frame size and the rotation the picture must be shown with, in degrees.
  virtual int PreviewWidth() const = 0;
  virtual int PreviewHeight() const = 0;
  virtual float PreviewRotation() const { return 0; }
  // The number of the newest frame (0 before the first); a new number means a new picture.
  virtual uint64_t FrameNumber() const = 0;
  // The newest frame; null while the preview is stopped. The picture is shared, never changed.
  virtual std::shared_ptr<const PixelImage> Frame() const = 0;

  // Called once a frame by the runtime: delivers due answers and moves the preview on.
  virtual void Advance(double seconds) = 0;

  // The camera of a runtime (none until one is installed). Installing one moves it on every frame.
  static CameraService* Of(Runtime& runtime);
  static void Install(Runtime& runtime, std::shared_ptr<CameraService> camera);
};

}  // namespace varko::camera
