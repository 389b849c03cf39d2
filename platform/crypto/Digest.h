#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// One-shot message digests and HMAC. The library cannot fail on these for valid inputs; an
// internal failure gives an empty result.
class Digest {
 public:
  static constexpr std::size_t SHA1_SIZE = 20;
  static constexpr std::size_t SHA256_SIZE = 32;
  static constexpr std::size_t MD5_SIZE = 16;

  static Bytes Sha1(const Bytes& data);
  static Bytes Sha1(std::string_view data);
  static Bytes Sha256(const Bytes& data);
  static Bytes Sha256(std::string_view data);
  static Bytes Md5(std::string_view data);
  static Bytes HmacSha256(const Bytes& key, const Bytes& data);
  static Bytes HmacSha256(const Bytes& key, std::string_view data);
  // The SHA-256 of a file read in blocks (never held whole) and its size; false when it cannot
  // be read.
  static bool Sha256OfFile(const std::string& path, Bytes& digest, int64_t& size);
};

}  // namespace platform::crypto
