#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpResponse.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"

namespace varko {

struct CaptureRegistrationContract;
class FileManager;
class LocalizationManager;

// The spherical camera of the panoramic interior, over the Open Spherical Camera HTTP API on the
// camera's own Wi-Fi network (plain HTTP, its configured address only). A capture reads the
// camera's newest file, sends one capture command, waits until the camera reports another newest
// file; a second call fetches that file and stores its bytes unchanged as the registration's
// panoramic picture. Each step is reported as a translation key with two flags. The whole
// exchange, from the first request to the stored file, has EXCHANGE_LIMIT_SECONDS.
class Camera360Manager : public Component {
 public:
  static constexpr const char* kTypeName = "Camera360Manager";
  static constexpr double EXCHANGE_LIMIT_SECONDS = 60;
  static constexpr double RETRY_SECONDS = 1;
  // The configuration key of the camera's address ("http://HOST[:PORT]").
  static constexpr const char* ADDRESS_KEY = "sphericalCamera";
  static constexpr int64_t STATE_REPLY_BYTES = 64 * 1024;

  using OnStatusChanged = std::function<void(bool done, bool error, const std::string& statusKey)>;

  // State, in the order of the system's own manager.
  std::string lastImageUrl;
  bool connectedToCamera = false;
  bool cancelCurrentProcess = false;

  void Init();
  void TakePicture(OnStatusChanged onStatusChanged);
  void GetCameraLastImage(OnStatusChanged onStatusChanged);
  // Runs `callback` after `waitTime` seconds unless the waits are cancelled first.
  void WaitToCall(double waitTime, std::function<void()> callback);
  void CancelAllWaits();

  // The camera's base address from the configuration, empty when none is configured.
  std::string CameraAddress() const;
  // Whether an address is a file on the configured camera (same origin, a path after it).
  bool IsCameraFile(const std::string& url) const;

  // Capture commands sent since start (one per picture).
  int captureCommandsSent = 0;

 private:
  Task Capture(OnStatusChanged report, uint64_t run);
  Task Fetch(OnStatusChanged report, uint64_t run);
  Task Wait(double seconds, std::function<void()> callback);
  // One request to the camera; none when the exchange's limit passed first (the request is then
  // cancelled) or the capture was replaced by another.
  TaskOf<std::optional<platform::net::HttpResponse>> Request(bool post, std::string url, std::string body,
                                                              int64_t maxBytes, uint64_t run);
  std::optional<std::string> ReadLatestFile(const platform::net::HttpResponse& reply) const;
  bool Stopped(uint64_t run) const { return cancelCurrentProcess || run != _run; }
  bool Expired() const;
  void CheckAndDeleteFile();

  CaptureRegistrationContract* Registration() const;
  FileManager* _fileManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
  uint64_t _run = 0;
  double _deadline = 0;
};

}  // namespace varko
