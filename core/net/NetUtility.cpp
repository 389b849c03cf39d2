/*
 * Probes connectivity by looking for a configured marker in the start of a fetched page, and takes
 * apart small texts: the page of an address-echo service and the parameters of a URL. The probes
 * go through GetHtmlFromUri with a blocking client of their own, while GetPublicIpAddress uses the
 * shared asynchronous client and returns at once.
 */
#include "core/net/NetUtility.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "platform/device/Device.h"
#include "platform/net/BlockingHttpClient.h"
#include "platform/net/UrlEscape.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {

bool ConfigMarkerFound(Runtime& runtime, const std::string& html) {
  std::string marker = AppContext::Of(runtime).config.GetString("net.connectionTestMarker");
  // An empty marker must be ruled out first, because find("") matches any page at position 0 and
  // would report a connection.
  return !html.empty() && !marker.empty() && html.find(marker) != std::string::npos;
}

std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace

std::string NetUtility::GetHtmlFromUri(Runtime& runtime, const std::string& resource) {
  platform::net::BlockingHttpClient client({AppContext::Of(runtime).config.GetString("tls.caFile")});
  platform::net::HttpRequest request;
  request.url = resource;
  request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
  platform::net::HttpResponse response = client.Send(std::move(request));
  if (!response.error.empty() || response.status < 200 || response.status >= 299) return "";
  // ConfigMarkerFound searches only this prefix, so the marker has to lie within the first 80
  // characters of the page. The padding also keeps an empty body apart from a failure: it gives 80
  // NULs, not "".
  std::string prefix = response.body.substr(0, std::min(response.body.size(), HTML_PREFIX_LENGTH));
  prefix.resize(HTML_PREFIX_LENGTH, '\0');
  return prefix;
}

bool NetUtility::HasConnection(Runtime& runtime) {
  if (!runtime.device().IsNetworkReachable()) return false;
  return ConfigMarkerFound(runtime, GetHtmlFromUri(runtime, AppContext::Of(runtime).config.GetString("net.connectionTestPage")));
}

bool NetUtility::HasConnectionWithUrl(Runtime& runtime, const std::string& url) {
  return ConfigMarkerFound(runtime, GetHtmlFromUri(runtime, url));
}

std::string NetUtility::ParsePublicIpAddress(const std::string& html) {
  auto colon = html.find(':');
  if (colon == std::string::npos) return "";
  // Steps over the colon and the blank after it; min keeps substr from throwing when the colon is
  // the last character. "IP: abc</b>" gives "abc", and without a "<" the whole rest is kept.
  std::string rest = html.substr(std::min(html.size(), colon + 2));
  return rest.substr(0, rest.find('<'));
}

void NetUtility::GetPublicIpAddress(Runtime& runtime, std::function<void(std::string)> callback) {
  platform::net::HttpClient* http = AppContext::Of(runtime).services.http;
  if (http == nullptr) return;
  platform::net::HttpRequest request;
  request.url = AppContext::Of(runtime).config.GetString("net.publicIpService");
  request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
  http->Send(std::move(request), [callback = std::move(callback)](platform::net::HttpResponse response) {
    if (callback) callback(ParsePublicIpAddress(response.body));
  });
}

// The part before "?" is a piece like the others: "page?id=5&id=7&flag" gives page="", id="5",
// flag="". Unescaping comes after splitting, so an escaped "&" or "=" inside a value does not cut
// it.
UrlParameters NetUtility::GetUrlParameters(const std::string& url) {
  UrlParameters parameters;
  for (const std::string& piece : Split(url, "?&")) {
    auto equals = piece.find('=');
    std::string key = platform::net::UrlUnescape(piece.substr(0, equals));
    std::string value;
    if (equals != std::string::npos) {
      std::string after = piece.substr(equals + 1);
      // A second "=" ends the value: "a=b=c" gives a="b".
      value = platform::net::UrlUnescape(after.substr(0, after.find('=')));
    }
    bool seen = std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == key; });
    if (!seen) parameters.emplace_back(std::move(key), std::move(value));
  }
  return parameters;
}

std::optional<std::string> NetUtility::GetUrlParameter(const std::string& parameter, const std::string& url) {
  for (auto& [key, value] : GetUrlParameters(url)) {
    if (key == parameter) return value;
  }
  return std::nullopt;
}

}  // namespace varko
