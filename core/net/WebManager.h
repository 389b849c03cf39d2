#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

using WebParameters = std::vector<std::pair<std::string, std::string>>;

// A generic web request on the app's HTTP client, and the opening of outward links.
class WebManager : public Component {
 public:
  // "GET": the pairs are appended unescaped as a query; any other method posts them as a
  // multipart form. feedback receives the body, "timeOut", or "error: " + the error text.
  void Request(const std::string& urlEndpoint, const WebParameters& parameters,
               std::function<void(std::string)> feedback, const std::string& httpMethod = "POST");

  // Hands the address to the system when its scheme is https, tel, mailto or market; returns
  // false (and opens nothing) for any other address.
  bool OpenUrl(const std::string& address);
  static bool IsAllowedOutwardLink(const std::string& address);

  int timeout = 10;
};

}  // namespace varko
