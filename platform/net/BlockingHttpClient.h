#pragma once

#include "platform/net/CurlHandles.h"
#include "platform/net/HttpClientConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <atomic>

namespace platform::net {

// An HTTP client for worker threads: Send() returns when the transfer has ended. Each worker owns
// its own instance (an instance is not shared between threads); connections are reused within it.
class BlockingHttpClient {
 public:
  explicit BlockingHttpClient(HttpClientConfig config = {});
  BlockingHttpClient(const BlockingHttpClient&) = delete;
  BlockingHttpClient& operator=(const BlockingHttpClient&) = delete;

  // Runs the request to its end. When cancel is given and becomes true (from any thread), the
  // transfer stops soon after and the response carries the error "Request cancelled".
  HttpResponse Send(HttpRequest request, const std::atomic<bool>* cancel = nullptr);

 private:
  HttpClientConfig _config;
  CurlMulti _multi;
  // The handle of the last transfer, reset and reused by the next.
  CurlEasy _idle;
};

}  // namespace platform::net
