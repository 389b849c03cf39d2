/*
 * Encrypts and decrypts whole buffers through one OpenSSL routine that differs only by a direction
 * flag. Lengths are checked before the library is called, and a failure returns a status with no
 * bytes.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <climits>

#include "platform/crypto/EvpHandles.h"

namespace platform::crypto {
namespace {

CryptoResult Run(const Bytes& key, const Bytes& iv, const Bytes& input, bool encrypt) {
  if (key.size() != Aes256Cbc::KEY_SIZE || iv.size() != Aes256Cbc::IV_SIZE) {
    return CryptoResult::Failure(CryptoStatus::InvalidKey);
  }
  // OpenSSL takes int lengths, and the output may be one block longer than the input.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - Aes256Cbc::BLOCK_SIZE) {
    return CryptoResult::Failure(CryptoStatus::InvalidInput);
  }
  // Padding adds at least one byte, so even an empty plaintext encrypts to a full block.
  if (!encrypt && (input.empty() || input.size() % Aes256Cbc::BLOCK_SIZE != 0)) {
    return CryptoResult::Failure(CryptoStatus::DecryptFailed);
  }
  EvpCipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), key.data(), iv.data(),
                                 encrypt ? 1 : 0, nullptr) != 1) {
    return CryptoResult::Failure(CryptoStatus::LibraryFailure);
  }
  Bytes out(input.size() + Aes256Cbc::BLOCK_SIZE);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                       static_cast<int>(input.size())) != 1) {
    return CryptoResult::Failure(encrypt ? CryptoStatus::LibraryFailure : CryptoStatus::DecryptFailed);
  }
  int last = 0;
  // Padding is added or checked only in this last call, so bad padding shows up here.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    return CryptoResult::Failure(encrypt ? CryptoStatus::LibraryFailure : CryptoStatus::DecryptFailed);
  }
  // Encrypting 20 bytes reserves 36; the two calls write 16 each, leaving 32.
  out.resize(static_cast<std::size_t>(written + last));
  return {CryptoStatus::Ok, std::move(out)};
}

}  // namespace

CryptoResult Aes256Cbc::Encrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return Run(key, iv, plain, true);
}

CryptoResult Aes256Cbc::Decrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return Run(key, iv, cipher, false);
}

}  // namespace platform::crypto
