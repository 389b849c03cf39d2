/*
 * Provides the TLS identity of the simulator: a test CA kept on disk and a server certificate
 * signed by it. LoadOrCreateCertificates first tries the stored CA and replaces both key and
 * certificate if either is unusable, then makes a new server pair that stays in memory. MakeCert
 * builds both kinds of certificate, and a null issuer selects the self-signed CA form. OpenSSL
 * objects are held in unique_ptr types, so early returns release them.
 */
#include "tools/operator-sim/SimCertificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <system_error>

namespace operator_sim {

// MakeCert writes each entry into the server certificate's subject alternative names, so a new
// host name must be added here before clients that check names will accept it.
const std::vector<std::string> SERVER_NAMES = {
    "localhost",         "api.localhost",      "media.localhost",  "images.localhost",
    "s3.localhost",      "contract.localhost", "cep.localhost",    "camera.localhost",
    "status.localhost",  "push.localhost",     "links.localhost",
    "*.api.localhost",   "*.s3.localhost",     "*.media.localhost", "*.images.localhost",
};

namespace {

struct BioDeleter {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
// X509_add_ext stores a copy, so the extension made for the call still has to be freed by its
// creator.
struct ExtensionDeleter {
  void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
};
struct BignumDeleter {
  void operator()(BIGNUM* bn) const { BN_free(bn); }
};
struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, ExtensionDeleter>;
using BignumPtr = std::unique_ptr<BIGNUM, BignumDeleter>;
using FilePtr = std::unique_ptr<FILE, FileCloser>;

constexpr long CA_DAYS = 3650;
constexpr long SERVER_DAYS = 825;

PkeyPtr MakeKey() { return PkeyPtr(EVP_EC_gen("P-256")); }

// The context hands OpenSSL the issuer and the certificate itself, from which values such as
// "hash" and "keyid" are computed. The certificate's public key must therefore be set before this
// is called. Position -1 appends the extension.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  ExtensionPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
  return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

bool SetSerial(X509* cert) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
  // Clearing the top bit keeps the number's DER form at 16 bytes at most; a first byte of 0xff
  // becomes 0x7f, where otherwise a leading zero byte would be needed to mark it positive.
  bytes[0] &= 0x7f;
  BignumPtr bn(BN_bin2bn(bytes, sizeof bytes, nullptr));
  return bn && BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert)) != nullptr;
}

// Valid from an hour ago for `days` days; an expired one ended a day ago.
X509Ptr MakeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                 long days, bool expired = false) {
  // Offsets are in seconds from now. The hour of backdating lets a client whose clock runs
  // slightly behind accept a new certificate. An expired one runs from -172800 to -86400.
  const long from = expired ? -2 * 24 * 3600 : -3600;
  const long until = expired ? -24 * 3600 : days * 24 * 3600;
  X509Ptr cert(X509_new());
  if (!cert) return nullptr;
  X509* x = cert.get();
  // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
  bool ok = X509_set_version(x, 2) == 1 && SetSerial(x) &&
            X509_gmtime_adj(X509_getm_notBefore(x), from) != nullptr &&
            X509_gmtime_adj(X509_getm_notAfter(x), until) != nullptr &&
            X509_set_pubkey(x, key) == 1;
  X509_NAME* name = X509_get_subject_name(x);
  ok = ok && X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                        reinterpret_cast<const unsigned char*>("Operator simulator"),
                                        -1, -1, 0) == 1;
  ok = ok && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                        reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                        -1, -1, 0) == 1;
  // Without an issuer the certificate names itself as issuer, which is why its subject must be
  // filled in before this point.
  X509* signer = issuer != nullptr ? issuer : x;
  ok = ok && X509_set_issuer_name(x, X509_get_subject_name(signer)) == 1;
  if (!ok) return nullptr;
  if (issuer == nullptr) {
    ok = AddExtension(x, x, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(x, x, NID_key_usage, "critical,keyCertSign,cRLSign") &&
         AddExtension(x, x, NID_subject_key_identifier, "hash");
  } else {
    std::string alt;
    // Builds one comma-separated list, "DNS:localhost,DNS:api.localhost,...", with the prefix
    // repeated for each name. The loopback addresses follow as IP entries, since clients do not
    // match an IP address against DNS names.
    for (const std::string& dns : SERVER_NAMES) alt += (alt.empty() ? "DNS:" : ",DNS:") + dns;
    alt += ",IP:127.0.0.1,IP:::1";
    ok = AddExtension(x, signer, NID_basic_constraints, "critical,CA:FALSE") &&
         AddExtension(x, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
         AddExtension(x, signer, NID_ext_key_usage, "serverAuth") &&
         AddExtension(x, signer, NID_subject_key_identifier, "hash") &&
         AddExtension(x, signer, NID_authority_key_identifier, "keyid") &&
         AddExtension(x, signer, NID_subject_alt_name, alt);
  }
  // Signing comes last because the signature covers all the fields and extensions; a later change
  // would invalidate it.
  if (!ok || X509_sign(x, issuerKey, EVP_sha256()) == 0) return nullptr;
  return cert;
}

FilePtr Open(const std::filesystem::path& path, const char* mode) {
  return FilePtr(std::fopen(path.c_str(), mode));
}

// Accepts the stored CA only if both files parse, the key belongs to the certificate and the end
// date is still ahead. An unreadable date compares as 0 and so counts as unusable. A failure can
// leave one of the two fields set, so the caller must overwrite both.
bool LoadCa(const std::filesystem::path& caPath, SimCertificates& certs) {
  FilePtr certFile = Open(caPath, "r");
  FilePtr keyFile = Open(CaKeyPath(caPath), "r");
  if (!certFile || !keyFile) return false;
  certs.caCert.reset(PEM_read_X509(certFile.get(), nullptr, nullptr, nullptr));
  certs.caKey.reset(PEM_read_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
  return certs.caCert && certs.caKey && X509_check_private_key(certs.caCert.get(), certs.caKey.get()) == 1 &&
         X509_cmp_current_time(X509_get0_notAfter(certs.caCert.get())) > 0;
}

bool WriteCa(const std::filesystem::path& caPath, const SimCertificates& certs) {
  std::error_code ec;
  if (caPath.has_parent_path()) std::filesystem::create_directories(caPath.parent_path(), ec);
  std::filesystem::path keyPath = CaKeyPath(caPath);
  {
    FilePtr keyFile = Open(keyPath, "w");
    if (!keyFile) return false;
    // The file is narrowed to owner access while it is still empty, before the key is written into
    // it.
    std::filesystem::permissions(keyPath, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_write, ec);
    // The null cipher and password arguments write the key unencrypted, so LoadCa can read it
    // without a prompt.
    if (PEM_write_PrivateKey(keyFile.get(), certs.caKey.get(), nullptr, nullptr, 0, nullptr,
                             nullptr) != 1) {
      return false;
    }
  }
  FilePtr certFile = Open(caPath, "w");
  return certFile && PEM_write_X509(certFile.get(), certs.caCert.get()) == 1;
}

}  // namespace

std::filesystem::path CaKeyPath(const std::filesystem::path& caPath) {
  // "build/sim/ca.pem" gives "build/sim/ca-key.pem". LoadCa and WriteCa both use this, so the pair
  // stays together.
  return caPath.parent_path() / (caPath.stem().string() + "-key.pem");
}

std::optional<SimCertificates> LoadOrCreateCertificates(const std::filesystem::path& caPath,
                                                        std::string* error, bool expiredServer) {
  auto fail = [error](const std::string& why) -> std::optional<SimCertificates> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  SimCertificates certs;
  certs.caPath = caPath;
  if (!LoadCa(caPath, certs)) {
    // A new CA means that clients trusting the previous certificate must load the new file.
    certs.caKey = MakeKey();
    if (!certs.caKey) return fail("cannot make the CA key");
    certs.caCert = MakeCert(certs.caKey.get(), "Operator simulator test CA", nullptr,
                            certs.caKey.get(), CA_DAYS);
    if (!certs.caCert) return fail("cannot make the CA certificate");
    if (!WriteCa(caPath, certs)) return fail("cannot write the CA to " + caPath.string());
  }
  certs.serverKey = MakeKey();
  if (!certs.serverKey) return fail("cannot make the server key");
  certs.serverCert = MakeCert(certs.serverKey.get(), "localhost", certs.caCert.get(),
                              certs.caKey.get(), SERVER_DAYS, expiredServer);
  if (!certs.serverCert) return fail("cannot make the server certificate");
  return certs;
}

}  // namespace operator_sim
