/*
 * Maps each status to a fixed text; the results are string literals, so callers must not free
 * them.
 */
#include "platform/crypto/CryptoStatus.h"

namespace platform::crypto {

const char* ToString(CryptoStatus status) {
  switch (status) {
    case CryptoStatus::Ok: return "ok";
    case CryptoStatus::InvalidKey: return "invalid key or IV length";
    case CryptoStatus::InvalidInput: return "invalid input";
    case CryptoStatus::DecryptFailed: return "decryption failed";
    case CryptoStatus::LibraryFailure: return "crypto library failure";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace platform::crypto
