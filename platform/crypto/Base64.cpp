/*
 * Converts between bytes and Base64 with OpenSSL's block functions, working in chunks because
 * those take int lengths. Decoding first passes the strict check of IsValid, then removes the
 * bytes that stand for padding.
 */
#include "platform/crypto/Base64.h"

#include <algorithm>
#include <climits>

#include <openssl/evp.h>

namespace platform::crypto {
namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

std::string EncodeRaw(const unsigned char* data, std::size_t size) {
  if (size == 0) return {};
  // Each started triplet gives 4 characters, and the extra byte takes the NUL that EVP_EncodeBlock
  // writes: 4 bytes need 8 + 1. The next chunk overwrites the NUL of the one before.
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  // EVP_EncodeBlock takes an int length, so long inputs go in chunks of whole triplets.
  constexpr std::size_t CHUNK = 3 * (1 << 20);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < size; offset += CHUNK) {
    std::size_t n = std::min(CHUNK, size - offset);
    written += static_cast<std::size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data() + written), data + offset, static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

}  // namespace

std::string Base64::Encode(const Bytes& bytes) { return EncodeRaw(bytes.data(), bytes.size()); }

std::string Base64::Encode(std::string_view bytes) {
  return EncodeRaw(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool Base64::IsValid(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  // At most two "=" are counted, so in "a===" the third is left to fail the alphabet check.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsAlphabet(text[i])) return false;
  }
  return true;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
  // EVP_DecodeBlock tolerates surrounding whitespace, so the strictness comes from this check.
  if (!IsValid(text)) return std::nullopt;
  if (text.empty()) return Bytes{};
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  Bytes out(text.size() / 4 * 3);
  // A multiple of 4, so no group of four characters is split between chunks.
  constexpr std::size_t CHUNK = 4 * (1 << 20);
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += CHUNK) {
    std::size_t n = std::min(CHUNK, text.size() - offset);
    int got = EVP_DecodeBlock(out.data() + written,
                              reinterpret_cast<const unsigned char*>(text.data() + offset),
                              static_cast<int>(n));
    if (got < 0) return std::nullopt;
    written += static_cast<std::size_t>(got);
  }
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" yields 3, and taking off 2 leaves 1.
  out.resize(written - padding);
  return out;
}

}  // namespace platform::crypto
