#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// The names the server certificate covers. OpenSSL accepts a wildcard only with two labels after
// the star, so each family of sub-domains gets its own wildcard.
extern const std::vector<std::string> SERVER_NAMES;

// A throw-away test CA and a server certificate it signed.
struct SimCertificates {
  X509Ptr caCert;
  PkeyPtr caKey;
  X509Ptr serverCert;
  PkeyPtr serverKey;
  std::filesystem::path caPath;
};

// Reuses the CA at caPath (with its key beside it, "<stem>-key.pem") when both load; otherwise
// makes a new CA and writes both files. The server certificate is made fresh each time; an
// expired one (for tests of a peer whose certificate has run out) ended a day ago.
std::optional<SimCertificates> LoadOrCreateCertificates(const std::filesystem::path& caPath,
                                                        std::string* error, bool expiredServer = false);

// The path of the CA's private key for a CA certificate path.
std::filesystem::path CaKeyPath(const std::filesystem::path& caPath);

}  // namespace operator_sim
