/*
 * Both conversions run through libcurl and copy its result into a std::string, which is empty when
 * libcurl returns null.
 */
#include "platform/net/UrlEscape.h"

#include "platform/net/CurlGlobal.h"
#include "platform/net/CurlHandles.h"

#include <climits>

namespace platform::net {

std::string UrlEscape(std::string_view text) {
  // libcurl measures the text with strlen when given length 0, which a view need not allow, and
  // takes lengths as int.
  if (text.empty() || text.size() > INT_MAX) return {};
  EnsureCurlGlobal();
  CurlText escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  return escaped ? std::string(escaped.get()) : std::string();
}

std::string UrlUnescape(std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  EnsureCurlGlobal();
  int length = 0;
  CurlText plain(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length));
  // Decoding %00 gives a zero byte, so the length decides where the text ends.
  return plain ? std::string(plain.get(), static_cast<size_t>(length)) : std::string();
}

}  // namespace platform::net
