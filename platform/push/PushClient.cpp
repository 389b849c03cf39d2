/*
 * Runs a register, stream, wait loop on one thread and passes its results to the dispatcher. Run
 * obtains a token through Register, then Stream feeds the response body to an SseParser, whose
 * message events are posted to Deliver. Deliver either raises messageReceived or puts the message
 * on the desktop, where a click raises it later. The stop flag and the condition variable end the
 * loop and its waits, and the shared _alive flag guards actions that are still queued.
 */
#include "platform/push/PushClient.h"

#include "platform/net/BlockingHttpClient.h"
#include "platform/push/SseParser.h"
#include "platform/runtime/BoundedJson.h"
#include "platform/runtime/Log.h"

namespace platform::push {

using varko::Log;

namespace {

// The request paths are appended directly to the address, so it must end in a slash. An empty
// address stays empty, which Start relies on.
std::string WithSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url.push_back('/');
  return url;
}

}  // namespace

PushClient::PushClient(PushClientSettings settings, varko::Dispatcher& dispatcher,
                       std::unique_ptr<DesktopNotifier> notifier)
    : _settings(std::move(settings)), _dispatcher(dispatcher), _notifier(std::move(notifier)) {
  _settings.serviceUrl = WithSlash(_settings.serviceUrl);
  if (!_notifier) _notifier = std::make_unique<NoDesktopNotifier>();
}

// The order matters: once Stop has joined the thread nothing more can be posted, and clearing the
// flag then disables what is already queued.
PushClient::~PushClient() {
  Stop();
  *_alive = false;
}

void PushClient::Start() {
  // A size of one or less covers the empty address and a lone "/". After Stop the thread is no
  // longer joinable, so the client can be started again.
  if (_thread.joinable() || _settings.serviceUrl.size() <= 1) return;
  _stop = false;
  _thread = std::thread([this] { Run(); });
}

void PushClient::Stop() {
  {
    // The flag changes under the mutex so that it cannot slip in between Wait's check and its
    // going to sleep, which would lose the wake-up and make Stop sit out the whole wait.
    std::lock_guard lock(_waitMutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

bool PushClient::Wait(double seconds) {
  std::unique_lock lock(_waitMutex);
  return !_wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stop.load(); });
}

// The action usually captures this, so the queue holds only a weak reference to the alive flag and
// skips the action once the client is gone.
void PushClient::Post(std::function<void()> action) {
  std::weak_ptr<bool> alive = _alive;
  _dispatcher.Enqueue([alive, action = std::move(action)] {
    if (auto a = alive.lock(); a && *a) action();
  });
}

void PushClient::Poll() {
  if (_notifier) _notifier->Poll();
}

void PushClient::Deliver(PushMessage message) {
  // In the background a message with a visible notification waits on the desktop for a click.
  if (_inBackground && message.hasNotification && !message.tapped) {
    std::string error;
    // The click may come long after this call returns, so the callback owns its own copy of the
    // message.
    auto shared = std::make_shared<PushMessage>(message);
    const bool shown = _notifier && _notifier->Show(message.title, message.body, [this, shared] {
      if (_bringToFront) _bringToFront();
      PushMessage tapped = *shared;
      tapped.tapped = true;
      messageReceived.Invoke(tapped);
    }, error);
    if (shown) return;
    Log::Warning("push: desktop notification not shown (" + error + "); the message is delivered as received");
  }
  messageReceived.Invoke(message);
}

bool PushClient::Register(std::string& token) {
  platform::net::BlockingHttpClient http(platform::net::HttpClientConfig{_settings.caFile});
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Post;
  request.url = _settings.serviceUrl + "v1/register";
  request.contentType = "application/json";
  request.body = nlohmann::json{{"device", _settings.deviceId}}.dump();
  request.timeoutSeconds = 15;
  request.connectTimeoutSeconds = 10;
  request.maxBodyBytes = 64 * 1024;
  const auto response = http.Send(std::move(request), &_stop);
  if (!response.ok) {
    Log::Warning("push: registration failed (" + response.error + ")");
    return false;
  }
  const auto parsed = varko::ParseBoundedJson(response.body);
  auto it = parsed.is_object() ? parsed.find("token") : parsed.end();
  // The token must be a non-empty string of at most 4096 bytes; anything else counts as a failed
  // registration and is retried by Run.
  if (!parsed.is_object() || it == parsed.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().size() > 4096) {
    Log::Warning("push: registration reply unreadable");
    return false;
  }
  token = it->get<std::string>();
  return true;
}

void PushClient::Stream(const std::string& token, bool& unauthorised, bool& gotEvent) {
  const auto opened = std::chrono::steady_clock::now();
  platform::net::BlockingHttpClient http(platform::net::HttpClientConfig{_settings.caFile});
  SseParser parser(_settings.maxEventBytes);
  parser.onOversized = [] { Log::Warning("push: an oversized message was skipped"); };
  parser.onEvent = [this, &gotEvent](const SseEvent& event) {
    // Set before the name is looked at, so an event of any name proves the stream works and resets
    // the retry wait.
    gotEvent = true;
    if (event.event != "message") return;
    auto message = ReadPushEvent(event.data);
    if (!message) {
      Log::Warning("push: an unreadable message was skipped");
      return;
    }
    // The parser calls this on the client's thread; Post moves the delivery to the dispatcher. The
    // lambda is mutable so that the message can be moved out of it.
    Post([this, m = std::move(*message)]() mutable { Deliver(std::move(m)); });
  };
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Get;
  request.url = _settings.serviceUrl + "v1/stream";
  request.headers.emplace_back("Authorization", "Bearer " + token);
  request.headers.emplace_back("Accept", "text/event-stream");
  if (!_lastEventId.empty()) request.headers.emplace_back("Last-Event-ID", _lastEventId);
  request.connectTimeoutSeconds = 10;
  request.lowSpeedBytesPerSecond = 1;
  request.lowSpeedSeconds = _settings.stallSeconds;
  request.maxBodyBytes = _settings.maxStreamBytes;
  request.onBody = [&parser](std::string_view bytes) {
    parser.Feed(bytes);
    return true;
  };
  // Counted before the request is sent, so attempts that fail to connect are included.
  ++_connections;
  const auto response = http.Send(std::move(request), &_stop);
  // The parser is new for each stream, so an empty id means none arrived this time and the earlier
  // one is kept for the next resume.
  if (!parser.lastEventId().empty()) _lastEventId = parser.lastEventId();
  if (response.status == 401 || response.status == 403) unauthorised = true;
  // A stream that stayed up a while counts as a success for the waits between tries.
  if (std::chrono::steady_clock::now() - opened > std::chrono::seconds(30)) gotEvent = true;
  if (!_stop) Log::Info(std::string("push: stream ended (") + (response.error.empty() ? "closed" : response.error) + ")");
}

// The wait doubles up to the maximum: with the default settings 0.5, 1, 2, 4, 8, 16, then 30
// seconds. Failed registrations and ended streams share it.
void PushClient::Run() {
  double wait = _settings.firstRetrySeconds;
  std::string token;
  while (!_stop) {
    if (token.empty()) {
      if (Register(token)) {
        Post([this, token] { tokenReceived.Invoke(token); });
      } else {
        if (!Wait(wait)) return;
        wait = std::min(_settings.maxRetrySeconds, wait * 2);
        continue;
      }
    }
    bool unauthorised = false, gotEvent = false;
    Stream(token, unauthorised, gotEvent);
    if (_stop) return;
    // An empty token sends the next round through Register; otherwise the same token is used
    // again.
    if (unauthorised) token.clear();
    // Reset before waiting, so a stream that worked is reopened after the shortest wait.
    if (gotEvent) wait = _settings.firstRetrySeconds;
    if (!Wait(wait)) return;
    wait = std::min(_settings.maxRetrySeconds, wait * 2);
  }
}

}  // namespace platform::push
