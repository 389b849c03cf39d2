#include "platform/pdf/PdfDownload.h"

#include "platform/runtime/Log.h"

namespace varko {

platform::net::RequestId PdfDownload::Fetch(platform::net::HttpClient& http, const std::string& url,
                                            std::function<void(PdfLoadResult)> done) {
  // Only https: every address the app opens is checked against its certificate.
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) {
    Log::Warning("PDF download refused: not an https address");
    done({PdfStatus::Failure(PdfError::BadAddress, ToString(PdfError::BadAddress)), nullptr});
    return 0;
  }
  platform::net::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = TIMEOUT_SECONDS;
  request.connectTimeoutSeconds = CONNECT_TIMEOUT_SECONDS;
  request.lowSpeedBytesPerSecond = 1;
  request.lowSpeedSeconds = 15;
  request.maxBodyBytes = static_cast<int64_t>(PdfDocument::MAX_BYTES);
  return http.Send(std::move(request), [done = std::move(done)](platform::net::HttpResponse r) {
    if (!r.ok) {
      // The address may carry a signature: only the kind of failure is logged.
      Log::Warning("PDF download failed: " + r.error);
      PdfError e = r.tooLarge ? PdfError::TooLarge : PdfError::Network;
      done({PdfStatus::Failure(e, r.error), nullptr});
      return;
    }
    auto bytes = r.Bytes();
    done(PdfDocument::Load(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  });
}

}  // namespace varko
