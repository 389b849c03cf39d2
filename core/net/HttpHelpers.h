#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/HttpClientConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform::net {
class BlockingHttpClient;
}

namespace varko {

class Dispatcher;

// Idle clients left by finished workers, by origin ("https://host:port"): a worker that follows
// another to the same host takes its client and so its open connection and TLS session, instead
// of connecting anew. Workers running at the same time each have a client of their own. Safe to
// use from any thread.
class HttpClientPool {
 public:
  // At most this many idle clients are kept per origin; more are closed as they come back.
  static constexpr size_t MAX_IDLE_PER_ORIGIN = 4;
  // A client idle for longer is closed instead of reused: servers close idle connections after a
  // while, and one closed just as a request goes out would fail that request.
  static constexpr std::chrono::milliseconds MAX_IDLE_TIME{1000};

  explicit HttpClientPool(platform::net::HttpClientConfig config);
  ~HttpClientPool();
  HttpClientPool(const HttpClientPool&) = delete;
  HttpClientPool& operator=(const HttpClientPool&) = delete;

  // An idle client of that origin, or a new one.
  std::unique_ptr<platform::net::BlockingHttpClient> Take(const std::string& origin);
  // Hands a client back once its request has ended.
  void Give(const std::string& origin, std::unique_ptr<platform::net::BlockingHttpClient> client);

  // The scheme, host and port of an address: the key its clients are kept under.
  static std::string Origin(std::string_view url);

 private:
  platform::net::HttpClientConfig _config;
  mutable std::mutex _mutex;
  struct Idle {
    std::unique_ptr<platform::net::BlockingHttpClient> client;
    std::chrono::steady_clock::time_point since;
  };
  std::map<std::string, std::vector<Idle>, std::less<>> _idle;
};

// Limits and trust of a request sent on a worker. With a pool, the worker borrows its client
// from it (the pool's own trust settings then apply) and gives it back when done.
struct HttpWorkerOptions {
  platform::net::HttpClientConfig client;
  double connectTimeoutSeconds = 0;
  long lowSpeedBytesPerSecond = 0;
  long lowSpeedSeconds = 0;
  std::shared_ptr<HttpClientPool> pool;
};

// A request as the worker sends it: the address, the method, the headers in order and the body
// (or the file it is streamed from, with its size).
struct HttpWorkerRequest {
  std::string endpointUri;
  platform::net::HttpMethod method = platform::net::HttpMethod::Get;
  platform::net::HttpHeaders headers;
  std::string body;
  std::string bodyFile;
  int64_t bodyFileSize = 0;
};

// One request on its own thread. The cancel mark is shared by the worker and the main thread;
// once set, the worker aborts the transfer and nothing is delivered. Destroying a worker waits for
// its thread; cancel first to end it early.
class HttpWorker {
 public:
  HttpWorker() = default;
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Cancel() { _state->cancelled.store(true); }
  bool cancelled() const { return _state->cancelled.load(); }
  // True once the worker has queued its result (or given up after a cancel).
  bool finished() const { return _state->finished.load(); }
  // Body bytes sent so far (read on the main thread while the worker sends).
  int64_t bytesSent() const { return _state->bytesSent.load(); }
  // Waits for the thread to end.
  void Join();

 private:
  struct State {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<int64_t> bytesSent{0};
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
  std::shared_ptr<const void> _callback;
  std::thread _thread;

  friend class HttpHelpers;
};

class HttpHelpers {
 public:
  using Callback = std::function<void(bool ok, std::string text)>;
  // Runs on the worker before sending: fills the request, or returns false with an error text.
  using Preparer = std::function<bool(HttpWorkerRequest& request, std::string& error)>;

  // Starts a worker that sends the request with a blocking client and queues the result on the
  // dispatcher: status 200 gives callback(true, body); any other status given as a normal
  // response gives callback(false, status name); a transport error gives callback(false, message).
  static std::unique_ptr<HttpWorker> InvokeHttpRequest(Dispatcher& dispatcher, HttpWorkerRequest request,
                                                       Callback callback, HttpWorkerOptions options = {});
  // The same with the request built on the worker (reading and hashing a large body there).
  static std::unique_ptr<HttpWorker> InvokeHttpRequest(Dispatcher& dispatcher, Preparer prepare, Callback callback,
                                                       HttpWorkerOptions options = {});

  // The client request of a method and headers: "host" sets the host, "content-length" the
  // declared length, "content-type" the content type; other names are sent as they are.
  // Returns false when the declared length is not a number.
  static bool ConstructWebRequest(const HttpWorkerRequest& source, platform::net::HttpRequest& request,
                                  int64_t& declaredLength);

  // Percent-encoding of AWS Signature Version 4: every UTF-8 byte other than letters, digits and
  // "-_.~" (and "/" when isPath) becomes "%XX" with upper-case digits.
  static std::string UrlEncode(std::string_view data, bool isPath);

  // The name of a status in the client's enumeration: the reason phrase without blanks.
  static std::string StatusName(long status);

 private:
  using Deliver = std::function<void(bool ok, std::string text, std::string logLine)>;
  static void Run(HttpWorker::State& state, const Deliver& deliver, const Preparer& prepare,
                  const HttpWorkerOptions& options);
};

}  // namespace varko
