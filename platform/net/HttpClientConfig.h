#pragma once

#include <string>

namespace platform::net {

struct HttpClientConfig {
  // PEM file of the certificate authorities to trust; empty uses the system's store. Peer and
  // host verification are always on.
  std::string caFile;
  // The one origin ("http://HOST:PORT") opened over plain HTTP: the spherical camera, which speaks
  // only that on its own Wi-Fi network. Every other address must be https; empty: none.
  std::string plainOrigin;
};

}  // namespace platform::net
