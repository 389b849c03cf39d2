#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varko {

class Runtime;

using UrlParameters = std::vector<std::pair<std::string, std::string>>;

// Connectivity probes and address parsing. GetHtmlFromUri and HasConnection block the calling
// thread up to the request's time-out; the pages they read are configuration ("net.*").
class NetUtility {
 public:
  static constexpr size_t HTML_PREFIX_LENGTH = 80;
  static constexpr double REQUEST_TIMEOUT_SECONDS = 10;

  // The first 80 characters of the body of a 2xx answer, padded with NUL to 80; "" otherwise.
  static std::string GetHtmlFromUri(Runtime& runtime, const std::string& resource);
  // False when no network is reachable; otherwise true when the configured public page answers
  // and holds its marker text.
  static bool HasConnection(Runtime& runtime);
  static bool HasConnectionWithUrl(Runtime& runtime, const std::string& url);
  // GETs the configured echo service and hands callback the address it reports, on the main thread.
  static void GetPublicIpAddress(Runtime& runtime, std::function<void(std::string)> callback);
  // The text after the first ": " up to the next "<".
  static std::string ParsePublicIpAddress(const std::string& html);

  // Pieces split on "?" and "&" (empty ones dropped), each split on "=" and unescaped; a bare
  // piece becomes a key with "". A key seen again keeps its first value.
  static UrlParameters GetUrlParameters(const std::string& url);
  static std::optional<std::string> GetUrlParameter(const std::string& parameter, const std::string& url);
};

}  // namespace varko
