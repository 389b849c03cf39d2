#pragma once

#include <cstddef>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// PBKDF1 with SHA-1, extended past one hash length: `base` is SHA-1 applied `iterations - 1`
// times to password || salt; output block 0 is SHA-1(base), block i (i >= 1) is
// SHA-1(decimal ASCII of i || base). The stored state files depend on this exact scheme.
class Pbkdf1Sha1 {
 public:
  static Bytes Derive(std::string_view password, const Bytes& salt, int iterations,
                      std::size_t length);
};

}  // namespace platform::crypto
