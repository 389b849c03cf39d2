#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/push/DesktopNotifier.h"
#include "platform/push/PushMessage.h"
#include "platform/runtime/Dispatcher.h"
#include "platform/runtime/Event.h"

namespace platform::push {

struct PushClientSettings {
  // The push service's address ("https://push.localhost:PORT/"); empty: the client never starts.
  std::string serviceUrl;
  std::string deviceId;
  std::string caFile;
  // A stream that moves no byte for this long is cut and opened again (the service sends a
  // keep-alive comment far more often).
  long stallSeconds = 45;
  double firstRetrySeconds = 0.5;
  double maxRetrySeconds = 30;
  // One event (its data lines together) larger than this is skipped.
  size_t maxEventBytes = 256 * 1024;
  // A stream is opened anew after this many bytes, so no transfer is unbounded.
  int64_t maxStreamBytes = 64 * 1024 * 1024;
};

// The device's push client. It registers the device with the push service for a token, then keeps
// one long-lived HTTPS stream of server-sent events open, reconnecting with growing waits (and
// the last event id, so nothing is lost) when it drops, stalls or ends. The network runs on a
// thread of its own; the token and the messages are delivered on the main thread through the
// dispatcher. While the application is in the background a message with a visible notification
// is shown on the desktop instead, and delivered as tapped when the user clicks it.
class PushClient {
 public:
  PushClient(PushClientSettings settings, varko::Dispatcher& dispatcher, std::unique_ptr<DesktopNotifier> notifier);
  ~PushClient();
  PushClient(const PushClient&) = delete;
  PushClient& operator=(const PushClient&) = delete;

  // Main thread: the token, when the service gave one (again at every registration).
  varko::Event<const std::string&> tokenReceived;
  // Main thread: every message delivered to the application.
  varko::Event<const PushMessage&> messageReceived;

  // Starts the client's thread; later calls do nothing. Nothing without a service address.
  void Start();
  void Stop();
  bool started() const { return _thread.joinable(); }

  // The application went to the background (true) or came back (false).
  void SetInBackground(bool background) { _inBackground = background; }
  bool inBackground() const { return _inBackground; }
  // What a click on a desktop notification does before the message is delivered (raise the window).
  void SetBringToFront(std::function<void()> bringToFront) { _bringToFront = std::move(bringToFront); }
  void SetNotifier(std::unique_ptr<DesktopNotifier> notifier) { _notifier = std::move(notifier); }
  DesktopNotifier* notifier() const { return _notifier.get(); }
  // Main thread, once per frame: clicks on desktop notifications.
  void Poll();

  // Streams opened since the start (main thread reads it for diagnostics and tests).
  int connections() const { return _connections.load(); }
  // Delivers a message as the stream would (main thread).
  void Deliver(PushMessage message);

 private:
  void Run();
  bool Register(std::string& token);
  void Stream(const std::string& token, bool& unauthorised, bool& gotEvent);
  // Waits on the client's thread; false when the client was stopped meanwhile.
  bool Wait(double seconds);
  void Post(std::function<void()> action);

  PushClientSettings _settings;
  varko::Dispatcher& _dispatcher;
  std::unique_ptr<DesktopNotifier> _notifier;
  std::function<void()> _bringToFront;
  bool _inBackground = false;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  std::atomic<int> _connections{0};
  // The client thread's: the id of the last event read, sent again when the stream reopens.
  std::string _lastEventId;
  std::mutex _waitMutex;
  std::condition_variable _wake;
  // Actions posted by the thread run only while this client lives.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::push
