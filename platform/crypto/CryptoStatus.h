#pragma once

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

enum class CryptoStatus {
  Ok,
  InvalidKey,      // key or IV of the wrong length
  InvalidInput,    // input that the operation cannot take (bad Base64, bad length)
  DecryptFailed,   // ciphertext that does not decipher to valid padding
  LibraryFailure,  // the crypto library reported an internal error
};

const char* ToString(CryptoStatus status);

// Bytes produced by an operation that can fail; `bytes` is empty unless `status` is Ok.
struct CryptoResult {
  CryptoStatus status = CryptoStatus::Ok;
  Bytes bytes;

  bool ok() const { return status == CryptoStatus::Ok; }
  static CryptoResult Failure(CryptoStatus status) { return {status, {}}; }
};

}  // namespace platform::crypto
