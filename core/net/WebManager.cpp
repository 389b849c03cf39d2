/*
 * Sends web requests through the application's HTTP client and hands outward links to the device.
 * Request turns the pairs into a query or a form and reduces the client's answer to one string for
 * the caller. OpenUrl passes an address on only after IsAllowedOutwardLink has accepted it.
 */
#include "core/net/WebManager.h"

#include <algorithm>
#include <cctype>

#include "core/app/AppManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void WebManager::Request(const std::string& urlEndpoint, const WebParameters& parameters,
                         std::function<void(std::string)> feedback, const std::string& httpMethod) {
  platform::net::HttpRequest request;
  request.url = urlEndpoint;
  if (httpMethod == "GET") {
    request.method = platform::net::HttpMethod::Get;
    std::string query;
    // The separator goes before every pair but the first: {a,1} and {b,2} give "a=1&b=2".
    for (const auto& [key, value] : parameters) query += (query.empty() ? "" : "&") + key + "=" + value;
    if (!query.empty()) request.url += "?" + query;
  } else {
    request.method = platform::net::HttpMethod::Post;
    std::vector<platform::net::FormField> form;
    for (const auto& [key, value] : parameters) form.push_back({key, value});
    request.form = std::move(form);
  }
  // Only the endpoint is logged: a query may carry personal data.
  Log::Info("WebManager request: " + urlEndpoint);
  request.timeoutSeconds = timeout;
  platform::net::HttpClient* http = AppContext::Of(runtime()).services.http;
  // Without a client the feedback runs at once, before Request returns.
  if (http == nullptr) {
    if (feedback) feedback("error: no HTTP client");
    return;
  }
  // The answer may come after this component is gone; the handle then yields nothing and the
  // feedback is dropped.
  http->Send(std::move(request), [life = handle(), feedback = std::move(feedback)](platform::net::HttpResponse r) {
    if (!life.Get() || !feedback) return;
    if (r.error.find("Request timeout") != std::string::npos) {
      feedback("timeOut");
    } else if (r.error.empty()) {
      feedback(std::move(r.body));
    } else {
      feedback("error: " + r.error);
    }
  });
}

bool WebManager::IsAllowedOutwardLink(const std::string& address) {
  auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F || c == ' '; }))
    return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme == "https") return address.compare(colon, 3, "://") == 0 && address.size() > colon + 3;
  return (scheme == "tel" || scheme == "mailto" || scheme == "market") && address.size() > colon + 1;
}

bool WebManager::OpenUrl(const std::string& address) {
  if (!IsAllowedOutwardLink(address)) {
    Log::Warning("WebManager refused an outward link whose scheme is not allowed");
    return false;
  }
  if (runtime().device().OpenUrl(address)) return true;
  Log::Warning("WebManager: no program on the device opens this outward link");
  return false;
}

}  // namespace varko
