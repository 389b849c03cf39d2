#pragma once

#include "tools/operator-sim/HostService.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace operator_sim {

class ControlApi;

// The spherical camera on its own Wi-Fi network, speaking the Open Spherical Camera API over
// plain HTTP at CAMERA_HOST (on the simulator's port):
//   GET  /osc/state                 {"fingerprint", "state": {"batteryLevel", "_captureStatus",
//                                    "_latestFileUrl"}}, the newest file's full address or ""
//   POST /osc/commands/execute      {"name":"camera.takePicture"} stores a new picture
//   GET  /files/100RICOH/R00100NN.JPG  an equirectangular JPEG (PANORAMA_WIDTH x HEIGHT) drawn
//                                    like the image host's interior panoramas, labelled with the
//                                    capture's number
// It starts holding one picture. Faults, through POST /__sim/camera {"stuck": bool, "notJpeg":
// bool, "empty": bool}: a newest file that never changes, files that are HTML pages, a camera
// with no picture yet. GET /__sim/camera reads {"captures": n, "files": [...], "stuck", ...}.
// Errors and slow answers of each step come from the usual scripts and faults, keyed by
// CAMERA_HOST + path ("127.0.0.2/osc/state").
class SphericalCameraService : public HostService {
 public:
  static constexpr const char* CAMERA_HOST = "127.0.0.2";
  static constexpr int PANORAMA_WIDTH = 2048;
  static constexpr int PANORAMA_HEIGHT = 1024;

  SphericalCameraService() { Reset(); }
  SimReply Handle(const SimRequest& request) override;
  void AddControls(ControlApi& control);
  void Reset();

  // The JPEG of capture number n.
  static std::string Picture(int number);

 private:
  std::string FileUrl(const SimRequest& request, const std::string& name) const;

  std::mutex _mutex;
  std::vector<std::string> _files;
  int _captures = 0;
  bool _stuck = false;
  bool _notJpeg = false;
  std::map<std::string, std::string> _pictures;
};

}  // namespace operator_sim
