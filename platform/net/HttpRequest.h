#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

enum class HttpMethod { Get, Head, Post, Put };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct FormField {
  std::string name;
  std::string value;
};

struct HttpProgress {
  int64_t downloaded = 0;
  int64_t downloadTotal = 0;
  int64_t uploaded = 0;
  int64_t uploadTotal = 0;
};

using HttpProgressCallback = std::function<void(const HttpProgress&)>;
// Takes the body as it arrives; false aborts the transfer.
using HttpBodySink = std::function<bool(std::string_view bytes)>;

// The body limit of a request that names none: no reply is read without a bound.
inline constexpr int64_t DEFAULT_MAX_BODY_BYTES = 16 * 1024 * 1024;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  // Raw body of a POST or PUT, sent with contentType; ignored when form is set.
  std::string body;
  std::string contentType;
  // When set, the raw body is read from this file while it is sent, never held whole, and body
  // is ignored: bodyFileSize bytes go out. A file that holds fewer by then fails the transfer.
  std::string bodyFile;
  int64_t bodyFileSize = 0;
  // When set, the request body is a multipart form of these text fields, in this order.
  std::optional<std::vector<FormField>> form;
  // Limits in seconds; 0 means none. timeoutSeconds bounds the whole transfer.
  double timeoutSeconds = 0;
  double connectTimeoutSeconds = 0;
  // The transfer is aborted when it moves fewer than lowSpeedBytesPerSecond bytes per second
  // for lowSpeedSeconds seconds; both must be above 0 to apply.
  long lowSpeedBytesPerSecond = 0;
  long lowSpeedSeconds = 0;
  // Called while the transfer runs, on the thread that drives it.
  HttpProgressCallback onProgress;
  // False discards the body as it arrives; bytesDownloaded still counts it.
  bool wantBytes = true;
  // When set, the body goes to this sink as it arrives instead of into the response.
  HttpBodySink onBody;
  // The most body bytes taken; a reply announcing or sending more is aborted with
  // HttpResponse::tooLarge. 0 or less means DEFAULT_MAX_BODY_BYTES.
  int64_t maxBodyBytes = 0;
};

}  // namespace platform::net
