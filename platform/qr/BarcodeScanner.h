#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/qr/QrCodec.h"

namespace varko {
class Runtime;
namespace camera {
class CameraService;
}
}  // namespace varko

namespace varko::qr {

// A camera-based barcode reader: the runtime's camera plus the decoder. While scanning, each new
// preview frame is decoded on a worker thread; a frame that comes while the previous decode runs
// is dropped. Decoded codes reach the callback on the main thread. `Update` must run every frame.
class BarcodeScanner {
 public:
  using OnCode = std::function<void(const std::string& type, const std::string& text)>;

  explicit BarcodeScanner(Runtime& runtime);
  ~BarcodeScanner();
  BarcodeScanner(const BarcodeScanner&) = delete;
  BarcodeScanner& operator=(const BarcodeScanner&) = delete;

  // Raised once, on the first frame the camera delivers.
  std::function<void()> onReady;

  void StartCamera();
  void StopCamera();
  void Scan(OnCode onCode);
  void Stop();
  void Update();

  bool IsScanning() const { return static_cast<bool>(_onCode); }
  camera::CameraService* Camera() const;
  int CameraWidth() const;
  int CameraHeight() const;
  float CameraRotation() const;
  // The newest frame, for the preview surface.
  std::shared_ptr<const PixelImage> Picture() const;

  // Frames decoded and frames dropped because a decode was running.
  int framesDecoded = 0;
  int framesDropped = 0;

 private:
  void Join();

  Runtime& _runtime;
  bool _ready = false;
  OnCode _onCode;
  uint64_t _lastFrame = 0;
  // Shared with the worker: the decode in progress, and whether its result is still wanted.
  std::shared_ptr<std::atomic<bool>> _busy = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<uint64_t>> _generation = std::make_shared<std::atomic<uint64_t>>(0);
  std::thread _worker;
};

}  // namespace varko::qr
