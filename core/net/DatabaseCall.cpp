/*
 * Turns a DatabaseCall into an HTTP request and an HTTP response back into the single string its
 * callback gets. EncodeParameters and DecodeParameters mirror each other and must be given the
 * same json flag, since that flag decides whether values are escaped and whether ";" separates
 * pairs. BuildRequest does not use that text form; it reads the parameters directly. All functions
 * here work on their arguments alone and share no mutable state.
 */
#include "core/net/DatabaseCall.h"

#include "platform/net/UrlEscape.h"

namespace varko {

namespace {

// Matched as case-sensitive substrings of the HTTP layer's error text, so a longer message that
// contains one still counts.
constexpr std::string_view CONNECTION_ERRORS[] = {"Request timeout", "Cannot connect to destination host",
                                                  "Could not resolve host"};

// Without "=" the whole piece becomes the key and the value stays empty: "abc" gives "abc" and "".
// Keys are not unescaped, because EncodeParameters writes them raw.
void AddPair(SqlParameters& out, std::string_view piece, bool unescape) {
  size_t equals = piece.find('=');
  std::string key(piece.substr(0, equals));
  std::string value;
  if (equals != std::string_view::npos) {
    std::string_view raw = piece.substr(equals + 1);
    value = unescape ? platform::net::UrlUnescape(raw) : std::string(raw);
  }
  out.Add(std::move(key), std::move(value));
}

}  // namespace

std::string EncodeParameters(const SqlParameters& parameters, bool json) {
  std::string text;
  bool first = true;
  for (const auto& [key, value] : parameters) {
    if (!first) text += ';';
    first = false;
    text += key;
    text += '=';
    text += json ? value : platform::net::UrlEscape(value);
  }
  return text;
}

SqlParameters DecodeParameters(std::string_view values, bool json) {
  SqlParameters out;
  if (values.empty()) return out;
  if (json) {
    AddPair(out, values, false);
    return out;
  }
  size_t start = 0;
  // The "<=" lets a trailing ";" yield one more, empty piece: "a=1;" passes "a=1" and then "" to
  // AddPair.
  while (start <= values.size()) {
    size_t end = values.find(';', start);
    if (end == std::string_view::npos) end = values.size();
    AddPair(out, values.substr(start, end - start), true);
    start = end + 1;
  }
  return out;
}

platform::net::HttpRequest BuildRequest(const DatabaseCall& call, double timeoutSeconds) {
  platform::net::HttpRequest request;
  request.url = call.urlEndpoint;
  request.timeoutSeconds = timeoutSeconds;
  if (call.httpMethod == "GET") {
    request.method = platform::net::HttpMethod::Get;
    std::string query;
    for (const auto& [key, value] : call.parameters) {
      if (!query.empty()) query += '&';
      query += platform::net::UrlEscape(key) + '=' + platform::net::UrlEscape(value);
    }
    if (!query.empty()) request.url += '?' + query;
  } else if (call.json) {
    request.method = platform::net::HttpMethod::Put;
    request.contentType = "application/json";
    if (!call.parameters.Empty()) request.body = call.parameters.Pairs().front().second;
  } else {
    request.method = platform::net::HttpMethod::Post;
    std::vector<platform::net::FormField> form;
    for (const auto& [key, value] : call.parameters) {
      if (!key.empty() && !value.empty()) form.push_back({key, value});
    }
    request.form = std::move(form);
  }
  return request;
}

std::string ReplyText(const platform::net::HttpResponse& response) {
  if (response.error.empty()) return response.body;
  for (std::string_view text : CONNECTION_ERRORS) {
    if (response.error.find(text) != std::string::npos) return std::string(TIME_OUT_MARKER);
  }
  return std::string(REQUEST_ERROR_PREFIX) + response.error;
}

}  // namespace varko
