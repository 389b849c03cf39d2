/*
 * Computes digests and HMAC-SHA256 through OpenSSL. The overloads for bytes and text lead to the
 * same two helpers, which return an empty result on failure. Files take a separate streaming path
 * that reports failure by its return value.
 */
#include "platform/crypto/Digest.h"

#include <openssl/core_names.h>
#include <openssl/params.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/crypto/EvpHandles.h"

namespace platform::crypto {
namespace {

// The buffer has room for the largest digest and is then cut to the length the library reports, so
// one helper serves several algorithms.
Bytes Compute(const EVP_MD* md, const void* data, std::size_t size) {
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (EVP_Digest(data, size, out.data(), &length, md, nullptr) != 1) return {};
  out.resize(length);
  return out;
}

Bytes Hmac(const Bytes& key, const void* data, std::size_t size) {
  EvpMac mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  if (!mac) return {};
  EvpMacCtx ctx(EVP_MAC_CTX_new(mac.get()));
  if (!ctx) return {};
  // The parameter constructor takes a non-const char pointer, hence a local array; size 0 makes it
  // measure the string itself.
  char digestName[] = "SHA256";
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                         OSSL_PARAM_construct_end()};
  // A null key pointer tells EVP_MAC_init that no key is being set, so an empty key needs a real
  // address. Its length is 0, so the byte is not read.
  static const unsigned char EMPTY_KEY = 0;
  if (EVP_MAC_init(ctx.get(), key.empty() ? &EMPTY_KEY : key.data(), key.size(), params) != 1 ||
      EVP_MAC_update(ctx.get(), static_cast<const unsigned char*>(data), size) != 1) {
    return {};
  }
  Bytes out(Digest::SHA256_SIZE);
  std::size_t length = 0;
  if (EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) != 1) return {};
  out.resize(length);
  return out;
}

}  // namespace

Bytes Digest::Sha1(const Bytes& data) { return Compute(EVP_sha1(), data.data(), data.size()); }
Bytes Digest::Sha1(std::string_view data) { return Compute(EVP_sha1(), data.data(), data.size()); }
Bytes Digest::Sha256(const Bytes& data) { return Compute(EVP_sha256(), data.data(), data.size()); }
Bytes Digest::Sha256(std::string_view data) {
  return Compute(EVP_sha256(), data.data(), data.size());
}
Bytes Digest::Md5(std::string_view data) { return Compute(EVP_md5(), data.data(), data.size()); }
Bytes Digest::HmacSha256(const Bytes& key, const Bytes& data) {
  return Hmac(key, data.data(), data.size());
}
Bytes Digest::HmacSha256(const Bytes& key, std::string_view data) {
  return Hmac(key, data.data(), data.size());
}

// The digest is written only on success, while size may already have changed when this returns
// false.
bool Digest::Sha256OfFile(const std::string& path, Bytes& digest, int64_t& size) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return false;
  std::vector<unsigned char> block(256 * 1024);
  size = 0;
  while (true) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
    if (got > 0 && EVP_DigestUpdate(ctx.get(), block.data(), got) != 1) return false;
    size += static_cast<int64_t>(got);
    // A short read means end of file or an error: 600 KiB arrives as 256, 256 and 88. ferror below
    // tells the two apart.
    if (got < block.size()) break;
  }
  if (std::ferror(file.get())) return false;
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1) return false;
  out.resize(length);
  digest = std::move(out);
  return true;
}

}  // namespace platform::crypto
