#pragma once

#include <string>

namespace platform::net {

struct HttpClientConfig {
  // PEM file of the certificate authorities to trust; empty uses the system's store. Peer and
  // host verification are always on.
  std::string caFile;
};

}  // namespace platform::net
