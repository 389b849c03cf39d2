/*
 * Enciphers text with AES-256 in CBC mode and carries the result as Base64, so it can be stored as
 * text. The constructor derives key and IV once from password and salt, and the member calls use
 * that pair, while the static overloads take theirs from the caller.
 */
#include "core/storage/SecurityUtils.h"

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/KeyDerivation.h"

namespace Quillon::Utils {

using platform::crypto::Aes256Cbc;
using platform::crypto::Base64;

// One derivation yields 48 bytes: the first 32 become the key and the last 16 the IV. A result of
// any other length assigns neither. The same password and salt must be given again to read earlier
// data.
SecurityUtils::SecurityUtils(std::string_view password, std::string_view salt) {
  Bytes derived = platform::crypto::Pbkdf1Sha1::Derive(password, platform::crypto::ToBytes(salt), ITERATIONS,
                                                       Aes256Cbc::KEY_SIZE + Aes256Cbc::IV_SIZE);
  if (derived.size() == Aes256Cbc::KEY_SIZE + Aes256Cbc::IV_SIZE) {
    _key.assign(derived.begin(), derived.begin() + Aes256Cbc::KEY_SIZE);
    _iv.assign(derived.begin() + Aes256Cbc::KEY_SIZE, derived.end());
  }
}

SecurityUtils::CryptoResult SecurityUtils::Encrypt(const Bytes& clearBytes) const {
  return Aes256Cbc::Encrypt(_key, _iv, clearBytes);
}

SecurityUtils::CryptoResult SecurityUtils::Decrypt(const Bytes& cipherData) const {
  return Aes256Cbc::Decrypt(_key, _iv, cipherData);
}

SecurityUtils::CryptoResult SecurityUtils::Encrypt(const Bytes& clearBytes, const Bytes& key, const Bytes& iv) {
  return Aes256Cbc::Encrypt(key, iv, clearBytes);
}

SecurityUtils::CryptoResult SecurityUtils::Decrypt(const Bytes& cipherData, const Bytes& key, const Bytes& iv) {
  return Aes256Cbc::Decrypt(key, iv, cipherData);
}

std::optional<std::string> SecurityUtils::EncryptBase64(std::string_view plainText) const {
  CryptoResult cipher = Encrypt(platform::crypto::ToBytes(plainText));
  if (!cipher.ok()) return std::nullopt;
  return Base64::Encode(cipher.bytes);
}

// Undoes EncryptBase64 in reverse order, Base64 first and then the cipher; a failure in either
// step gives nullopt, which keeps it distinct from an empty text.
std::optional<std::string> SecurityUtils::DecryptBase64(std::string_view base64EncodedData) const {
  std::optional<Bytes> cipher = Base64::Decode(base64EncodedData);
  if (!cipher) return std::nullopt;
  CryptoResult plain = Decrypt(*cipher);
  if (!plain.ok()) return std::nullopt;
  return platform::crypto::ToString(plain.bytes);
}

}  // namespace Quillon::Utils
