#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/CryptoStatus.h"

namespace Quillon::Utils {

// The cipher of the local state files: AES-256-CBC with PKCS#7, key and IV from one PBKDF1-SHA1
// derivation (100 iterations) of the configured password and salt. The key and IV are fixed for
// a given configuration, so existing files stay readable.
class SecurityUtils {
 public:
  using Bytes = platform::crypto::Bytes;
  using CryptoResult = platform::crypto::CryptoResult;

  static constexpr int ITERATIONS = 100;
  static constexpr std::size_t SALT_SIZE = 13;

  // Password and salt come from the build's configuration.
  SecurityUtils(std::string_view password, std::string_view salt);

  CryptoResult Encrypt(const Bytes& clearBytes) const;
  CryptoResult Decrypt(const Bytes& cipherData) const;
  static CryptoResult Encrypt(const Bytes& clearBytes, const Bytes& key, const Bytes& iv);
  static CryptoResult Decrypt(const Bytes& cipherData, const Bytes& key, const Bytes& iv);

  // Base64 of the ciphertext of the UTF-8 bytes.
  std::optional<std::string> EncryptBase64(std::string_view plainText) const;
  // Nothing for text that is not strict Base64 or does not decipher.
  std::optional<std::string> DecryptBase64(std::string_view base64EncodedData) const;

  const Bytes& Key() const { return _key; }
  const Bytes& Iv() const { return _iv; }

 private:
  Bytes _key;
  Bytes _iv;
};

}  // namespace Quillon::Utils
