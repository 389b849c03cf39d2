#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ar/SimulatedARSession.h"
#include "platform/runtime/Log.h"
#include "platform/scene3d/Mesh.h"

using namespace varko;

// AR session timelines (the driver's `ar-session FILE`): read, then played as a capture plays
// them: availability and installation answered, the session advanced frame by frame and then to
// its end, every plane's boundary meshed as the visualiser does, anchors asked at the pose, and a
// small camera picture rendered. Nothing read may crash, hang or leave a plane that is not finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetSink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  ar::SimulatedARSession session;
  std::string error;
  if (!session.LoadText(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
  session.CheckAvailability();
  session.AdvanceClock(2);
  session.Install();
  session.AdvanceClock(2);
  auto play = [&session](double seconds) {
    session.Advance(seconds);
    for (const auto& [id, plane] : session.planes()) {
      Mesh mesh;
      GeneratePlaneMesh(mesh, plane.boundary, plane.center, plane.Rotation());
      for (const Vector3& v : mesh.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
    }
    session.AddAnchor(session.cameraPose());
  };
  for (int frame = 0; frame < 8; ++frame) play(0.5);
  play(1e9);
  PixelImage picture;
  session.CameraImage(24, 32, picture);
  session.Reset();
  play(1);
  return 0;
}
