/*
 * Sends HTTP requests on worker threads and hands each result back through the dispatcher.
 * InvokeHttpRequest starts a thread on which Run prepares the request, checks it, sends it with a
 * pooled or a one-off client and delivers success or an error text. The thread and the worker
 * object share one state, through which the caller's cancellation reaches the transfer and the
 * bytes sent and the finish can be read. The pool keeps idle clients by origin, so that later
 * requests to the same place can reuse them.
 */
#include "core/net/HttpHelpers.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <charconv>

#include "platform/net/BlockingHttpClient.h"
#include "platform/net/HttpStatus.h"
#include "platform/runtime/Dispatcher.h"
#include "platform/runtime/Log.h"

namespace varko {

namespace {

// Header names compare without regard to case. The casts are needed because tolower is undefined
// for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

HttpClientPool::HttpClientPool(platform::net::HttpClientConfig config) : _config(std::move(config)) {}

HttpClientPool::~HttpClientPool() = default;

std::string HttpClientPool::Origin(std::string_view url) {
  const size_t scheme = url.find("://");
  const size_t end = scheme == std::string_view::npos ? url.size() : url.find_first_of("/?#", scheme + 3);
  std::string origin(url.substr(0, std::min(end, url.size())));
  for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return origin;
}

std::unique_ptr<platform::net::BlockingHttpClient> HttpClientPool::Take(const std::string& origin) {
  std::vector<Idle> stale;  // closed outside the lock
  {
    std::lock_guard lock(_mutex);
    if (auto it = _idle.find(origin); it != _idle.end()) {
      const auto oldest = std::chrono::steady_clock::now() - MAX_IDLE_TIME;
      // The partition moves the stale clients to the front and keeps the order within both groups,
      // so the back still holds the latest one.
      auto& idle = it->second;
      // The most recently returned client is at the back; those idle too long go.
      auto fresh = std::stable_partition(idle.begin(), idle.end(), [&](const Idle& i) { return i.since < oldest; });
      std::move(idle.begin(), fresh, std::back_inserter(stale));
      idle.erase(idle.begin(), fresh);
      if (!idle.empty()) {
        auto client = std::move(idle.back().client);
        idle.pop_back();
        return client;
      }
    }
  }
  // Made after the lock is released. Nothing limits how many clients are out at once; only the
  // idle ones are capped, in Give.
  return std::make_unique<platform::net::BlockingHttpClient>(_config);
}

void HttpClientPool::Give(const std::string& origin, std::unique_ptr<platform::net::BlockingHttpClient> client) {
  if (!client) return;
  std::unique_lock lock(_mutex);
  auto& idle = _idle[origin];
  // A full list keeps the clients it has and drops the one coming back.
  if (idle.size() >= MAX_IDLE_PER_ORIGIN) {
    lock.unlock();
    return;  // closed here, outside the lock
  }
  // The time stamp is what Take measures the idle time from.
  idle.push_back({std::move(client), std::chrono::steady_clock::now()});
}

// Destroying a thread that is still joinable ends the program, so the destructor waits for the
// request to end.
HttpWorker::~HttpWorker() { Join(); }

void HttpWorker::Join() {
  if (_thread.joinable()) _thread.join();
}

// Works byte by byte, so a UTF-8 letter of two bytes becomes two escapes. "a b/c" gives
// "a%20b%2Fc", or "a%20b/c" when isPath is set. The unsigned char keeps both digit indexes between
// 0 and 15.
std::string HttpHelpers::UrlEncode(std::string_view data, bool isPath) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data.size() * 3);
  for (unsigned char c : data) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (isPath && c == '/')) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(DIGITS[c >> 4]);
      out.push_back(DIGITS[c & 0x0F]);
    }
  }
  return out;
}

// Keeps the letters and digits of the reason phrase: "Not Found" for 404 becomes "NotFound". A
// status without a phrase gives an empty name.
std::string HttpHelpers::StatusName(long status) {
  std::string name;
  for (char c : platform::net::StandardReasonPhrase(status)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
  }
  return name;
}

bool HttpHelpers::ConstructWebRequest(const HttpWorkerRequest& source, platform::net::HttpRequest& request,
                                      int64_t& declaredLength) {
  request.method = source.method;
  request.url = source.endpointUri;
  // -1 stands for no declared length, which Run takes as nothing to check.
  declaredLength = -1;
  for (const auto& [name, value] : source.headers) {
    if (SameName(name, "host")) {
      request.headers.emplace_back("Host", value);
    } else if (SameName(name, "content-length")) {
      int64_t length = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
      // The whole value must be a non-negative number in range: "12a" stops before its end, "-1"
      // parses but is refused, and an empty or too large value sets ec. The length goes back to
      // the caller and is not copied into the headers.
      if (ec != std::errc() || end != value.data() + value.size() || length < 0) return false;
      declaredLength = length;
    } else if (SameName(name, "content-type")) {
      request.contentType = value;
    } else {
      request.headers.emplace_back(name, value);
    }
  }
  return true;
}

std::unique_ptr<HttpWorker> HttpHelpers::InvokeHttpRequest(Dispatcher& dispatcher, HttpWorkerRequest request,
                                                           Callback callback, HttpWorkerOptions options) {
  // A std::function must be copyable, so the request sits behind a shared pointer and its body is
  // not copied with the function. It is moved out on the first call, so this preparer works once.
  auto shared = std::make_shared<HttpWorkerRequest>(std::move(request));
  Preparer prepare = [shared](HttpWorkerRequest& out, std::string&) {
    out = std::move(*shared);
    return true;
  };
  return InvokeHttpRequest(dispatcher, std::move(prepare), std::move(callback), std::move(options));
}

std::unique_ptr<HttpWorker> HttpHelpers::InvokeHttpRequest(Dispatcher& dispatcher, Preparer prepare,
                                                           Callback callback, HttpWorkerOptions options) {
  auto worker = std::make_unique<HttpWorker>();
  auto state = worker->_state;
  // The callback is shared, never copied, on the worker; the worker object keeps a reference so
  // that the callback is released on the main thread.
  auto shared = std::make_shared<Callback>(std::move(callback));
  worker->_callback = shared;
  // The dispatcher is held by reference and must outlive the worker's thread. Cancellation is
  // tested here and again in the queued job, because it can come between the two.
  Deliver deliver = [&dispatcher, state, shared](bool ok, std::string text, std::string logLine) {
    if (state->cancelled.load()) return;
    dispatcher.Enqueue([state, shared, ok, text = std::move(text), logLine = std::move(logLine)] {
      if (state->cancelled.load()) return;
      if (!logLine.empty()) Log::Info(logLine);
      if (*shared) (*shared)(ok, text);
    });
  };
  // The preparer runs on this new thread, not on the caller's. An exception leaving a thread
  // function would end the program, so it is turned into a failed result.
  worker->_thread = std::thread([state, deliver, prepare = std::move(prepare), options = std::move(options)] {
    try {
      Run(*state, deliver, prepare, options);
    } catch (const std::exception& e) {
      deliver(false, e.what(), "-- HTTP call failed on the worker");
    }
    // Set last, after a failure too, when the result has already been queued or dropped.
    state->finished.store(true);
  });
  return worker;
}

void HttpHelpers::Run(HttpWorker::State& state, const Deliver& deliver, const Preparer& prepare,
                      const HttpWorkerOptions& options) {
  HttpWorkerRequest source;
  std::string error;
  if (!prepare(source, error)) {
    deliver(false, error, "-- HTTP call failed before sending");
    return;
  }
  platform::net::HttpRequest request;
  int64_t declared = -1;
  // Measured before the body is moved into the request below. A body file takes precedence, and
  // its size is the one the caller gave.
  const int64_t bodySize = source.bodyFile.empty() ? static_cast<int64_t>(source.body.size()) : source.bodyFileSize;
  // A body of 5 bytes with a declared length of 6 fails here, before anything is sent.
  if (!ConstructWebRequest(source, request, declared) || (declared >= 0 && declared != bodySize)) {
    deliver(false, "Declared content length does not match the body", "-- HTTP call failed before sending");
    return;
  }
  if (state.cancelled.load()) return;
  request.body = std::move(source.body);
  request.bodyFile = std::move(source.bodyFile);
  request.bodyFileSize = source.bodyFileSize;
  request.connectTimeoutSeconds = options.connectTimeoutSeconds;
  request.lowSpeedBytesPerSecond = options.lowSpeedBytesPerSecond;
  request.lowSpeedSeconds = options.lowSpeedSeconds;
  // The reference stays valid because Send blocks this thread, which itself holds the state.
  request.onProgress = [&state](const platform::net::HttpProgress& p) { state.bytesSent.store(p.uploaded); };
  platform::net::HttpResponse response;
  // A pooled client carries the pool's own configuration; options.client applies only without a
  // pool.
  if (options.pool) {
    // Worked out before the request, and its address with it, is moved into Send.
    const std::string origin = HttpClientPool::Origin(request.url);
    auto client = options.pool->Take(origin);
    response = client->Send(std::move(request), &state.cancelled);
    // A cancelled transfer's connection is closed by the client; the client itself is still sound.
    options.pool->Give(origin, std::move(client));
  } else {
    platform::net::BlockingHttpClient client(options.client);
    response = client.Send(std::move(request), &state.cancelled);
  }
  // Only status 200 is a success. Another status without a transfer error delivers its name as the
  // text, not the response body.
  if (response.error.empty() && response.status == 200) {
    deliver(true, std::move(response.body), "-- HTTP call succeeded");
  } else if (response.error.empty()) {
    std::string name = StatusName(response.status);
    deliver(false, name, "-- HTTP call failed, status code: " + name);
  } else if (response.status > 0) {
    // The store's error body quotes request details; only its status reaches the log.
    deliver(false, response.error,
            "-- HTTP call failed with exception, status code '" + StatusName(response.status) + "'");
  } else {
    deliver(false, response.error, "-- HTTP call failed: " + response.error);
  }
}

}  // namespace varko
