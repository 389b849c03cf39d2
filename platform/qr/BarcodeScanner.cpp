/*
 * Decodes camera frames one at a time on a worker thread and brings the codes back through the
 * dispatcher. Update takes the newest frame and starts a worker if none is busy. A shared
 * generation number, raised by Stop and the destructor, makes results from an earlier generation
 * void.
 */
#include "platform/qr/BarcodeScanner.h"

#include <vector>

#include "platform/camera/CameraService.h"
#include "platform/runtime/Runtime.h"

namespace varko::qr {

BarcodeScanner::BarcodeScanner(Runtime& runtime) : _runtime(runtime) {}

BarcodeScanner::~BarcodeScanner() {
  // A delivery already queued holds the counter itself, so it can see the change and return
  // without touching the destroyed scanner.
  ++*_generation;
  Join();
}

void BarcodeScanner::Join() {
  if (_worker.joinable()) _worker.join();
}

camera::CameraService* BarcodeScanner::Camera() const { return camera::CameraService::Of(_runtime); }

int BarcodeScanner::CameraWidth() const {
  auto* c = Camera();
  return c ? c->PreviewWidth() : 0;
}
int BarcodeScanner::CameraHeight() const {
  auto* c = Camera();
  return c ? c->PreviewHeight() : 0;
}
float BarcodeScanner::CameraRotation() const {
  auto* c = Camera();
  return c ? c->PreviewRotation() : 0;
}

std::shared_ptr<const PixelImage> BarcodeScanner::Picture() const {
  auto* c = Camera();
  return c ? c->Frame() : nullptr;
}

void BarcodeScanner::StartCamera() {
  if (auto* c = Camera()) c->StartPreview();
}

void BarcodeScanner::StopCamera() {
  if (auto* c = Camera()) c->StopPreview();
}

void BarcodeScanner::Scan(OnCode onCode) { _onCode = std::move(onCode); }

void BarcodeScanner::Stop() {
  _onCode = nullptr;
  // A decode still running delivers nothing.
  ++*_generation;
}

void BarcodeScanner::Update() {
  auto* c = Camera();
  if (!c || !c->IsPreviewing()) return;
  _runtime.RequestFrame(1.0 / 30.0);
  auto frame = c->Frame();
  if (!frame) return;
  if (!_ready) {
    _ready = true;
    if (onReady) onReady();
  }
  // Update may run more often than the camera delivers, so a frame already handled is not decoded
  // again.
  if (!_onCode || c->FrameNumber() == _lastFrame) return;
  _lastFrame = c->FrameNumber();
  if (_busy->load()) {
    ++framesDropped;
    return;
  }
  // The last worker has finished its decode but is still joinable, and assigning over a joinable
  // std::thread ends the program.
  Join();
  ++framesDecoded;
  _busy->store(true);
  const uint64_t generation = _generation->load();
  // The worker reads only the shared frame and posts its codes through the dispatcher; the
  // callback runs on the main thread while the scanner still wants them.
  auto deliver = [this, generation, alive = _generation](std::vector<DecodedCode> codes) {
    if (alive->load() != generation) return;
    for (const DecodedCode& code : codes) {
      if (alive->load() != generation || !_onCode) return;
      // The callback may call Stop or Scan, which replaces _onCode; the copy keeps the running
      // function alive, and the check above runs again before the next code.
      auto onCode = _onCode;
      onCode(code.type, code.text);
    }
  };
  _worker = std::thread([frame, busy = _busy, generation, alive = _generation, deliver, &dispatcher = _runtime.dispatcher()] {
    std::vector<DecodedCode> codes = QrCodec::Decode(*frame);
    if (!codes.empty() && alive->load() == generation)
      dispatcher.Enqueue([deliver, codes = std::move(codes)] { deliver(codes); });
    busy->store(false);
  });
}

}  // namespace varko::qr
