#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// Percent-encodes every byte except the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string UrlEscape(std::string_view text);

// Decodes %XX sequences; other characters, "+" included, are kept as they are.
std::string UrlUnescape(std::string_view text);

}  // namespace platform::net
