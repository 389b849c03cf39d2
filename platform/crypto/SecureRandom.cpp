/*
 * Fills a buffer from OpenSSL's random generator and returns no bytes on failure. RAND_bytes takes
 * an int, hence the upper bound; a count of 0 succeeds.
 */
#include "platform/crypto/SecureRandom.h"

#include <climits>

#include <openssl/rand.h>

namespace platform::crypto {

CryptoResult SecureRandom::Generate(std::size_t count) {
  if (count > static_cast<std::size_t>(INT_MAX)) return CryptoResult::Failure(CryptoStatus::InvalidInput);
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    return CryptoResult::Failure(CryptoStatus::LibraryFailure);
  }
  return {CryptoStatus::Ok, std::move(out)};
}

}  // namespace platform::crypto
