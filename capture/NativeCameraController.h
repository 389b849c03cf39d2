#pragma once

#include <cstdint>
#include <functional>

#include "core/app/CaptureContracts.h"
#include "core/ui/ControllerBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class NativeCameraView;

// The camera screen's dealings with the registration: the save operation of each shot, and the
// studio set's upload watch, which restarts the 360 queue when the uploads stall.
class NativeCameraController : public Controller<NativeCameraView> {
 public:
  // Seconds in a row without progress after which the studio queue is restarted.
  static constexpr int STALL_SECONDS = 12;

  int current360UploadTime = 0;
  int uploaded360Count = 0;

  // Hands a shot to the purpose's save operation; `onStudioUploaded` runs when a studio shot landed.
  void SaveImage(CaptureCameraType type, platform::media::TextureHandle picture, int index,
                 std::function<void()> onStudioUploaded);
  int Uploaded360Count() const;
  // The studio check: restarts a stalled queue, refreshes the window, and keeps watching while
  // uploads are missing.
  void CheckUploaded360();
  void StopWatch();

 private:
  // One check; true while uploads are missing and the screen shows.
  bool CheckOnce();
  Task CheckUploaded360Co();
  int64_t BytesSent() const;
  CaptureRegistrationContract* Registration() const;

  int64_t _bytesSeen = 0;
  bool _watching = false;
};

}  // namespace varko
