#pragma once

#include <cstddef>

#include "platform/crypto/CryptoStatus.h"

namespace platform::crypto {

// AES with a 256-bit key in CBC mode with PKCS#7 padding.
class Aes256Cbc {
 public:
  static constexpr std::size_t KEY_SIZE = 32;
  static constexpr std::size_t IV_SIZE = 16;
  static constexpr std::size_t BLOCK_SIZE = 16;

  static CryptoResult Encrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
  // Fails with DecryptFailed for a length that is not a whole number of blocks or bad padding.
  static CryptoResult Decrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);
};

}  // namespace platform::crypto
