#pragma once

#include <cstddef>

#include "platform/crypto/CryptoStatus.h"

namespace platform::crypto {

// Bytes from the operating system's cryptographic random source.
class SecureRandom {
 public:
  static CryptoResult Generate(std::size_t count);
};

}  // namespace platform::crypto
