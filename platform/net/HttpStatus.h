#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// The standard reason phrase of an HTTP status code, or "Unknown" for codes without one.
std::string_view StandardReasonPhrase(long status);

// The reason phrase of a status line such as "HTTP/1.1 404 Not Found"; empty when it has none.
std::string_view ReasonFromStatusLine(std::string_view statusLine);

// The error text of an HTTP error status: "HTTP/1.1 <code> <reason>", the reason taken from the
// status line, or the standard phrase when the line carries none.
std::string HttpStatusErrorText(long status, std::string_view statusLine);

}  // namespace platform::net
