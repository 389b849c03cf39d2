/*
 * Plays a camera whose state is a list of file names, the last being the newest. A capture appends
 * a name, and a client learns of it by asking for the state again and seeing a new file address.
 * Pictures are drawn at their first download and then kept by name. Requests and test controls
 * share the list, the counter and the fault flags under one mutex.
 */
#include "tools/operator-sim/SphericalCameraService.h"

#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/ImageHostService.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace operator_sim {

namespace {
constexpr const char* FILE_FOLDER = "/files/100RICOH/";

// Pads to at least two digits: 1 gives R0010001.JPG, 12 gives R0010012.JPG.
std::string FileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "R00100%02d.JPG", number);
  return name;
}
}  // namespace

// The drawn pictures stay: position i in the list holds the name of number i + 1, so a kept
// picture still fits its name.
void SphericalCameraService::Reset() {
  std::lock_guard lock(_mutex);
  _files = {FileName(1)};
  _captures = 0;
  _stuck = false;
  _notJpeg = false;
}

std::string SphericalCameraService::Picture(int number) {
  ImageHostService drawing;
  PictureName name;
  name.kind = PictureName::Kind::Interior;
  name.vehicleId = number;
  name.file = FileName(number);
  return drawing.Picture(name, PANORAMA_WIDTH, PANORAMA_HEIGHT);
}

// Uses the Host header as the client sent it, with any port, so that the address leads back to
// this simulator; CAMERA_HOST is the fallback.
std::string SphericalCameraService::FileUrl(const SimRequest& request, const std::string& name) const {
  auto host = request.Header("Host");
  return "http://" + (host ? *host : std::string(CAMERA_HOST)) + FILE_FOLDER + name;
}

SimReply SphericalCameraService::Handle(const SimRequest& request) {
  std::lock_guard lock(_mutex);
  if (request.path == "/osc/state") {
    if (request.method != "GET" && request.method != "POST") return SimReply::Status(405, "GET or POST");
    nlohmann::ordered_json state = {
        {"fingerprint", "FIG_" + std::to_string(_files.size())},
        {"state",
         {{"batteryLevel", 0.8},
          {"_captureStatus", "idle"},
          {"_latestFileUrl", _files.empty() ? std::string() : FileUrl(request, _files.back())}}}};
    return SimReply::Json(state.dump());
  }
  if (request.path == "/osc/commands/execute") {
    if (request.method != "POST") return SimReply::Status(405, "POST only");
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || body.value("name", "") != "camera.takePicture")
      return SimReply::Status(400, R"({"state":"error","error":{"code":"unknownCommand"}})");
    // A stuck camera still counts the capture, so a test can tell that the command arrived
    // although no file was added.
    ++_captures;
    if (!_stuck) _files.push_back(FileName(static_cast<int>(_files.size()) + 1));
    nlohmann::ordered_json reply = {{"name", "camera.takePicture"}, {"state", "inProgress"}, {"id", std::to_string(_captures)}};
    return SimReply::Json(reply.dump());
  }
  if (request.path.starts_with(FILE_FOLDER) && request.method == "GET") {
    const std::string name = request.path.substr(std::string(FILE_FOLDER).size());
    for (size_t i = 0; i < _files.size(); ++i) {
      if (_files[i] != name) continue;
      if (_notJpeg) return SimReply::Text("<html><body>camera busy</body></html>", "text/html");
      auto& picture = _pictures[name];
      if (picture.empty()) picture = Picture(static_cast<int>(i) + 1);
      return SimReply::Text(picture, "image/jpeg");
    }
    return SimReply::Status(404, "no such file");
  }
  return SimReply::Status(404, "not found");
}

void SphericalCameraService::AddControls(ControlApi& control) {
  control.AddAction("POST", "camera", [this](const SimRequest& request) {
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return SimReply::Status(400, "a JSON object");
    std::lock_guard lock(_mutex);
    // A key that is left out changes nothing. "empty" acts once and is not a lasting flag: the
    // next capture that is not stuck stores number 1 again.
    if (body.contains("stuck")) _stuck = body.value("stuck", false);
    if (body.contains("notJpeg")) _notJpeg = body.value("notJpeg", false);
    if (body.value("empty", false)) _files.clear();
    return SimReply::Json(R"({"success":true})");
  });
  control.AddAction("GET", "camera", [this](const SimRequest&) {
    std::lock_guard lock(_mutex);
    nlohmann::json state = {{"captures", _captures}, {"files", _files}, {"stuck", _stuck}, {"notJpeg", _notJpeg}};
    return SimReply::Json(state.dump());
  });
}

}  // namespace operator_sim
