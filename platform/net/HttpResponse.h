#pragma once

#include "platform/net/HttpRequest.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::net {

struct HttpResponse {
  // True when the transfer completed with an HTTP status below 400.
  bool ok = false;
  long status = 0;
  // The status line of the final response, such as "HTTP/1.1 200 OK".
  std::string statusLine;
  HttpHeaders headers;
  std::string body;
  // Empty when ok; otherwise "Request timeout", "Cannot connect to destination host",
  // "Could not resolve host", "HTTP/1.1 <code> <reason>", "Request cancelled", "Reply larger than <n> bytes", "Refused a plain address ..." or libcurl's
  // message.
  std::string error;
  int64_t bytesDownloaded = 0;
  // True when the transfer was aborted because the body passed the request's byte limit.
  bool tooLarge = false;
  // The announced length of the body, or -1 when the server gave none.
  int64_t contentLength = -1;

  std::string_view Text() const { return body; }
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
  }
  // The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace platform::net
