#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/net/SqlParameters.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace varko {

// Receives the reply text of a request, or one of the failure markers.
using CallbackDatabaseCall = std::function<void(const std::string&)>;

// The marker of a request that found no connection: time-out, unreachable or unresolved host.
inline constexpr std::string_view TIME_OUT_MARKER = "timeOut";
// The prefix of the marker of any other failure; the HTTP layer's error text follows it.
inline constexpr std::string_view REQUEST_ERROR_PREFIX = "request-error: ";

// One request to the REST server.
struct DatabaseCall {
  CallbackDatabaseCall cdc;
  SqlParameters parameters;
  std::string httpMethod = "POST";
  std::string urlEndpoint;
  bool json = false;

  static DatabaseCall Init() { return DatabaseCall{}; }
};

// The pairs as key "=" value joined by ";"; in form mode each value is URL-escaped so that a
// ";" or "=" inside it cannot break the text. JSON mode writes values as they are.
std::string EncodeParameters(const SqlParameters& parameters, bool json);

// Splits an encoded text back into its pairs. Form mode splits at every ";" and each piece at
// its first "=", URL-unescaping the value; JSON mode makes one pair split at the first "=", the
// value being everything after it.
SqlParameters DecodeParameters(std::string_view values, bool json);

// The HTTP request of a call: a GET with a query when the method is exactly "GET"; otherwise a
// JSON call is a PUT of its one value as "application/json", and a form call is a POST of a
// multipart form of the pairs whose key and value are both non-empty.
platform::net::HttpRequest BuildRequest(const DatabaseCall& call, double timeoutSeconds);

// What the callback receives for a completed request: the body, "timeOut" when the error text
// names a time-out, an unreachable or an unresolved host, else "request-error: " and the error.
std::string ReplyText(const platform::net::HttpResponse& response);

}  // namespace varko
