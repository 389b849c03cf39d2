/*
 * Builds the readable error text for an HTTP status in two steps. The reason is first cut out of
 * the server's status line, and only when that gives nothing is the code looked up in a fixed
 * table. The views returned on the way point into the caller's line or into string literals, so
 * only the final text is a string of its own.
 */
#include "platform/net/HttpStatus.h"

#include <array>
#include <utility>

namespace platform::net {

namespace {

// The size must match the entries: one too many does not compile, and a spare slot would hold code
// 0 with an empty phrase.
constexpr std::array<std::pair<long, std::string_view>, 40> REASONS{{
    {100, "Continue"}, {101, "Switching Protocols"}, {200, "OK"}, {201, "Created"},
    {202, "Accepted"}, {203, "Non-Authoritative Information"}, {204, "No Content"},
    {205, "Reset Content"}, {206, "Partial Content"}, {300, "Multiple Choices"},
    {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"}, {304, "Not Modified"},
    {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"},
    {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"}, {404, "Not Found"},
    {405, "Method Not Allowed"}, {406, "Not Acceptable"}, {408, "Request Timeout"},
    {409, "Conflict"}, {410, "Gone"}, {411, "Length Required"}, {412, "Precondition Failed"},
    {413, "Payload Too Large"}, {414, "URI Too Long"}, {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"}, {422, "Unprocessable Entity"}, {429, "Too Many Requests"},
    {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
    {503, "Service Unavailable"}, {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"},
}};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::string_view StandardReasonPhrase(long status) {
  for (const auto& [code, reason] : REASONS) {
    if (code == status) return reason;
  }
  return "Unknown";
}

// The reason starts after the second space: in "HTTP/1.1 404 Not Found" the spaces at 8 and 12
// leave "Not Found". A line such as "HTTP/2 404" has no second space and gives an empty view.
std::string_view ReasonFromStatusLine(std::string_view statusLine) {
  auto first = statusLine.find(' ');
  if (first == std::string_view::npos) return {};
  auto second = statusLine.find(' ', first + 1);
  if (second == std::string_view::npos) return {};
  return Trim(statusLine.substr(second + 1));
}

std::string HttpStatusErrorText(long status, std::string_view statusLine) {
  std::string_view reason = ReasonFromStatusLine(statusLine);
  // Status 404 with the line "HTTP/2 404" becomes "HTTP/1.1 404 Not Found"; the prefix is fixed.
  if (reason.empty()) reason = StandardReasonPhrase(status);
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason);
}

}  // namespace platform::net
