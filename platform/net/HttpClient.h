#pragma once

#include "platform/net/CurlHandles.h"
#include "platform/net/HttpClientConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::net {

class CurlTransfer;

using RequestId = uint64_t;
using HttpCallback = std::function<void(HttpResponse)>;

// The main thread's HTTP client: transfers run side by side on one libcurl multi handle and never
// block. The frame loop calls Poll() once per frame; completed requests have their callbacks run
// there, on the calling thread, in the order in which they finished.
class HttpClient {
 public:
  explicit HttpClient(HttpClientConfig config = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the transfer at once. The callback runs from a later Poll(), also when the request
  // could not be started.
  RequestId Send(HttpRequest request, HttpCallback callback);
  // Moves every transfer along and delivers the completed ones. A nested call from a callback
  // does nothing.
  void Poll();
  // Stops a request; its callback never runs. False when the id is not in flight.
  bool Cancel(RequestId id);
  // Requests whose callback has not run yet.
  size_t InFlight() const;
  // Waits at most maxMilliseconds for network activity (for loops that have nothing else to do).
  void WaitForActivity(int maxMilliseconds);

 private:
  struct Pending {
    std::unique_ptr<CurlTransfer> transfer;
    HttpCallback callback;
    bool started = false;
    bool cancelled = false;
  };
  struct Completed {
    RequestId id;
    HttpCallback callback;
    HttpResponse response;
  };

  void Perform();
  // Keeps a finished transfer's handle for the next request (its connection and caches stay).
  void Recycle(CurlTransfer& transfer);

  HttpClientConfig _config;
  CurlMulti _multi;
  RequestId _nextId = 1;
  std::map<RequestId, Pending> _pending;
  std::vector<Completed> _delivering;
  std::vector<CurlEasy> _idle;
  bool _performing = false;
  bool _polling = false;
};

}  // namespace platform::net
