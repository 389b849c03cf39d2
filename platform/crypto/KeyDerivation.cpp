/*
 * Derives key bytes by hashing password and salt repeatedly, then hashing that base once per
 * output block.
 */
#include "platform/crypto/KeyDerivation.h"

#include <string>

#include "platform/crypto/Digest.h"

namespace platform::crypto {

Bytes Pbkdf1Sha1::Derive(std::string_view password, const Bytes& salt, int iterations,
                         std::size_t length) {
  Bytes base = ToBytes(password);
  base.insert(base.end(), salt.begin(), salt.end());
  base = Digest::Sha1(base);
  // One hash is already done, so 100 iterations add 98 here, making 99.
  for (int i = 1; i < iterations - 1; ++i) base = Digest::Sha1(base);

  Bytes out;
  out.reserve(length + Digest::SHA1_SIZE);
  for (std::size_t block = 0; out.size() < length; ++block) {
    Bytes input;
    if (block > 0) input = ToBytes(std::to_string(block));
    input.insert(input.end(), base.begin(), base.end());
    Bytes hash = Digest::Sha1(input);
    if (hash.empty()) return {};
    out.insert(out.end(), hash.begin(), hash.end());
  }
  // Whole 20-byte blocks are appended: for a length of 48, three give 60 and the last 12 are
  // dropped.
  out.resize(length);
  return out;
}

}  // namespace platform::crypto
