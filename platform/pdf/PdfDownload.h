#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/pdf/PdfDocument.h"

namespace varko {

// Fetches a PDF document from an https address through the main thread's HTTP client, with
// time limits and the document byte limit applied while the reply arrives. The callback runs
// from the client's Poll (or at once for a refused address) with the loaded document or the
// reason it failed. Returns the request id (0 when nothing was sent).
class PdfDownload {
 public:
  static constexpr double TIMEOUT_SECONDS = 60;
  static constexpr double CONNECT_TIMEOUT_SECONDS = 15;

  static platform::net::RequestId Fetch(platform::net::HttpClient& http, const std::string& url,
                                        std::function<void(PdfLoadResult)> done);
};

}  // namespace varko
