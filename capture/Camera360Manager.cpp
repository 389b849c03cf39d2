/*
 * Takes a picture with a camera reached over HTTP and stores it, in two steps the caller starts in
 * turn. Capture notes the camera's newest file, sends the capture command and polls until another
 * file appears; Fetch then downloads that file, checks it and saves it where the registration
 * contract says. The steps share lastImageUrl, the run number and the deadline, which TakePicture
 * resets, so GetCameraLastImage belongs after a capture reported as done. Progress goes to the
 * caller as a done flag, an error flag and a text key.
 */
#include "capture/Camera360Manager.h"

#include <algorithm>

#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/CaptureContracts.h"
#include "core/app/ContentManager.h"
#include "core/model/CameraRecords.h"
#include "core/storage/FileManager.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace varko {

namespace {
constexpr const char* STATE_PATH = "/osc/state";
constexpr const char* EXECUTE_PATH = "/osc/commands/execute";
constexpr const char* CAPTURE_COMMAND = R"({"name":"camera.takePicture"})";

// The casts matter where char is signed: there the byte 0xFF reads as -1 and would never equal
// 0xFF. This cheap test comes before the full decode, so other data is turned away early.
bool HasJpegSignature(const std::string& bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// std::tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
}  // namespace

void Camera360Manager::Init() {
  AppManager* app = AppManager::GetInstance(runtime());
  // Leaves the managers null; Fetch calls Init again when it finds no file manager.
  if (!app) return;
  _fileManager = app->GetFileManager();
  _localizationManager = app->GetLocalizationManager();
}

CaptureRegistrationContract* Camera360Manager::Registration() const {
  AppManager* app = AppManager::GetInstance(const_cast<Camera360Manager*>(this)->runtime());
  return app ? app->Get<CaptureRegistrationContract>() : nullptr;
}

std::string Camera360Manager::CameraAddress() const {
  // Trailing slashes go because the paths appended later begin with one. An unset address stays
  // empty, which Capture reports as not connected.
  std::string address = AppContext::Of(const_cast<Camera360Manager*>(this)->runtime()).config.GetString(ADDRESS_KEY);
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

bool Camera360Manager::IsCameraFile(const std::string& url) const {
  const std::string origin = CameraAddress();
  // Requires the address, a slash and at least one more character: for a 20-character address, 22
  // or more. The slash test keeps a host ending in "cam1" from matching "cam10". Only the address
  // part is compared without regard to case.
  if (origin.empty() || url.size() <= origin.size() + 1) return false;
  return Lower(url.substr(0, origin.size())) == Lower(origin) && url[origin.size()] == '/' &&
         url.find_first_of(" \r\n\\") == std::string::npos;
}

bool Camera360Manager::Expired() const {
  return const_cast<Camera360Manager*>(this)->runtime().time().unscaledTime() >= _deadline;
}

void Camera360Manager::TakePicture(OnStatusChanged onStatusChanged) {
  cancelCurrentProcess = false;
  lastImageUrl.clear();
  // Work begun under an older number gives up once it sees the difference. This also reaches a
  // running Fetch, which is not stopped by name here.
  ++_run;
  StopCoroutine("Capture");
  // One deadline for the whole exchange: connection check, command, polling and the later download
  // all draw on it.
  _deadline = runtime().time().unscaledTime() + EXCHANGE_LIMIT_SECONDS;
  StartCoroutine("Capture", Capture(std::move(onStatusChanged), _run));
}

void Camera360Manager::GetCameraLastImage(OnStatusChanged onStatusChanged) {
  // The run number and the deadline are not renewed, so the download counts as part of the last
  // capture.
  StopCoroutine("Fetch");
  StartCoroutine("Fetch", Fetch(std::move(onStatusChanged), _run));
}

void Camera360Manager::WaitToCall(double waitTime, std::function<void()> callback) {
  StartCoroutine("WaitToCall", Wait(waitTime, std::move(callback)));
}

void Camera360Manager::CancelAllWaits() { StopCoroutine("WaitToCall"); }

Task Camera360Manager::Wait(double seconds, std::function<void()> callback) {
  co_await WaitForSecondsRealtime(seconds);
  if (callback) callback();
}

// Gives nothing when there is no HTTP client, the deadline passes or a newer run begins. A reply
// that came but failed is still returned, so callers test both the optional and its ok flag.
TaskOf<std::optional<platform::net::HttpResponse>> Camera360Manager::Request(bool post, std::string url,
                                                                           std::string body, int64_t maxBytes,
                                                                           uint64_t run) {
  auto* http = AppContext::Of(runtime()).services.http;
  if (!http) co_return std::nullopt;
  platform::net::HttpRequest request;
  request.method = post ? platform::net::HttpMethod::Post : platform::net::HttpMethod::Get;
  request.url = std::move(url);
  if (post) {
    request.body = std::move(body);
    request.contentType = "application/json;charset=utf-8";
  }
  request.connectTimeoutSeconds = 5;
  // The time left, but at least a second: 12.5 s left gives 12.5, 0.3 s left gives 1, though the
  // wait below still ends at the deadline.
  request.timeoutSeconds = std::max(1.0, _deadline - runtime().time().unscaledTime());
  request.maxBodyBytes = maxBytes;
  CallbackResult<platform::net::HttpResponse> reply;
  const platform::net::RequestId id = http->Send(std::move(request), reply.Callback());
  bool arrived = false;
  auto answered = [state = reply] { return state.await_ready(); };
  // The reply is looked at first, so one that is there in the frame the deadline passes still
  // counts.
  auto due = [this, &arrived, answered, run] {
    arrived = answered();
    return arrived || Expired() || run != _run;
  };
  co_await WaitUntil(due);
  if (!arrived) {
    http->Cancel(id);
    co_return std::nullopt;
  }
  // The reply is already there, so this await only takes it out.
  co_return co_await reply;
}

// Nothing means the state could not be read; an empty string means it was read but names no file.
// Capture treats the two differently.
std::optional<std::string> Camera360Manager::ReadLatestFile(const platform::net::HttpResponse& reply) const {
  if (!reply.ok || reply.body.empty()) return std::nullopt;
  auto state = DatabaseModel::FromJson<DatabaseModel::CameraStateResponse>(reply.body);
  if (!state) return std::nullopt;
  return state->state._latestFileUrl;
}

Task Camera360Manager::Capture(OnStatusChanged report, uint64_t run) {
  auto say = [&report](bool done, bool error, const char* key) {
    if (report) report(done, error, key);
  };
  const std::string base = CameraAddress();
  say(false, false, "checking-camera-connection");
  if (Stopped(run)) co_return;
  if (base.empty()) {
    Log::Warning("spherical camera: no address configured");
    say(false, true, "error-camera-not-connected");
    co_return;
  }
  // Connection check, once a second until the camera answers, the caller cancels or time is up.
  std::string baseline;
  // An unreadable state is reported as an error, yet the loop goes on, so an error flag here is
  // not final. No reply at all ends the loop and becomes the timeout below.
  while (true) {
    auto reply = co_await Request(false, base + STATE_PATH, {}, STATE_REPLY_BYTES, run);
    connectedToCamera = false;
    if (Stopped(run)) co_return;
    if (!reply) break;
    if (auto latest = ReadLatestFile(*reply)) {
      connectedToCamera = true;
      baseline = *latest;
      break;
    }
    say(false, true, "error-camera-not-connected");
    co_await WaitForSecondsRealtime(RETRY_SECONDS);
    if (Stopped(run)) co_return;
    if (Expired()) break;
  }
  if (!connectedToCamera) {
    say(false, true, "error-camera-timeout");
    co_return;
  }
  // The camera's newest file before the capture: an empty one means it holds no file yet.
  say(false, false, "checking-camera-status");
  // Until a new file is found this names an older picture, not the one being taken.
  lastImageUrl = baseline;
  if (Stopped(run)) co_return;

  say(false, false, "taking-picture");
  // A cancel from the report itself still comes before the command.
  if (Stopped(run)) co_return;
  auto command = co_await Request(true, base + EXECUTE_PATH, CAPTURE_COMMAND, STATE_REPLY_BYTES, run);
  ++captureCommandsSent;
  if (!command) {
    // No reply can mean a stop or a timeout; a stopped run ends without a report.
    if (!Stopped(run)) say(false, true, "error-camera-timeout");
    co_return;
  }
  if (!command->ok) {
    Log::Warning("spherical camera: the capture command failed: " + command->error);
    say(false, true, "error-taking-picture");
    co_return;
  }
  if (Stopped(run)) co_return;
  say(false, false, "waiting-camera-response");

  // Waits for a newest file other than the baseline; the command is never sent again.
  while (true) {
    // Waiting at the top means each `continue` below also pauses before the next read.
    co_await WaitForSecondsRealtime(RETRY_SECONDS);
    if (Stopped(run)) co_return;
    if (Expired()) {
      say(false, true, "error-camera-timeout");
      co_return;
    }
    auto reply = co_await Request(false, base + STATE_PATH, {}, STATE_REPLY_BYTES, run);
    if (Stopped(run)) co_return;
    if (!reply) {
      say(false, true, "error-camera-timeout");
      co_return;
    }
    // Stricter than the connection check: a failed or unparseable state ends the capture here, and
    // only an empty body is tried again.
    if (!reply->ok) {
      Log::Warning("spherical camera: the state read failed while waiting: " + reply->error);
      say(false, true, "error-connecting-to-camera");
      co_return;
    }
    if (reply->body.empty()) continue;
    auto latest = ReadLatestFile(*reply);
    if (!latest) {
      say(false, true, "error-connecting-to-camera");
      co_return;
    }
    // With baseline "a.jpg", the answers "", "a.jpg" and "b.jpg" end the wait at the third. With
    // an empty baseline, the first file named is the new one.
    if (latest->empty() || *latest == baseline) continue;
    lastImageUrl = *latest;
    // Done refers to the capture alone; the download starts with GetCameraLastImage.
    say(true, false, "downloading-image-file");
    co_return;
  }
}

Task Camera360Manager::Fetch(OnStatusChanged report, uint64_t run) {
  auto say = [&report](bool done, bool error, const char* key) {
    if (report) report(done, error, key);
  };
  CaptureRegistrationContract* registration = Registration();
  if (!_fileManager) Init();
  // The URL comes from the camera's own reply, so it is requested only if it lies under the
  // configured address.
  if (lastImageUrl.empty() || !IsCameraFile(lastImageUrl) || !registration || !_fileManager) {
    Log::Warning("spherical camera: the newest file is not on the configured camera");
    say(false, true, "error-retrieving-picture-from-camera");
    co_return;
  }
  // Without a configured limit the body may be up to 16,777,216 bytes.
  const double limit = AppContext::Of(runtime()).config.GetNumber("limits.pictureBytes", 16 * 1024 * 1024);
  auto reply = co_await Request(false, lastImageUrl, {}, static_cast<int64_t>(limit), run);
  if (Stopped(run)) co_return;
  if (!reply) {
    say(false, true, "error-camera-timeout");
    co_return;
  }
  say(false, false, "saving-image-file");
  const std::string folder = registration->PanoramicInteriorDirectory();
  const std::string name = registration->PanoramicInteriorFilename();
  // Only a JPEG from the camera that decodes is stored, with its bytes as they came.
  const bool usable = reply->ok && HasJpegSignature(reply->body) &&
                      platform::media::ImageCodec::Decode(
                          platform::media::Bytes(reply->body.begin(), reply->body.end()))
                          .ok();
  if (!usable) {
    Log::Warning("spherical camera: the file is missing or not a JPEG that decodes");
    say(false, true, "error-saving-image");
    co_return;
  }
  // Nothing is awaited since the saving report, so this catches a cancel made from within it,
  // before anything is written.
  if (Stopped(run)) co_return;
  _fileManager->SaveImageFile(name, platform::media::Bytes(reply->body.begin(), reply->body.end()), folder);
  if (_fileManager->HasFile(name, folder)) {
    say(true, false, "image-succesfully-saved");
  } else {
    say(false, true, "error-saving-image");
  }
}

}  // namespace varko
