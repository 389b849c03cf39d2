/*
 * Keeps a runtime's camera in a service slot and advances it from a Poll frame hook.
 */
#include "platform/camera/CameraService.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace varko::camera {

namespace {
// The slot, not the camera, is the registered service, so a camera can be replaced without adding
// a second hook.
struct CameraSlot {
  std::shared_ptr<CameraService> camera;
  int hook = 0;
};
}  // namespace

CameraService* CameraService::Of(Runtime& runtime) {
  auto* slot = runtime.GetService<CameraSlot>();
  return slot ? slot->camera.get() : nullptr;
}

void CameraService::Install(Runtime& runtime, std::shared_ptr<CameraService> camera) {
  if (auto* slot = runtime.GetService<CameraSlot>()) {
    slot->camera = std::move(camera);
    return;
  }
  auto& slot = runtime.SetService(std::make_shared<CameraSlot>(CameraSlot{std::move(camera), 0}));
  slot.hook = runtime.AddFrameHook(FramePhase::Poll, [&runtime] {
    // Looks the camera up on each frame, so a replacement is picked up and a null one skipped.
    if (CameraService* c = Of(runtime)) c->Advance(runtime.time().unscaledDeltaTime());
  });
}

}  // namespace varko::camera
