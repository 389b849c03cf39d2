/*
 * Plays the part of an S3 store for uploads: Handle finds the bucket in the host name, checks the
 * AWS Signature Version 4 of the PUT and keeps the body in memory. Object and Listing read back
 * what was stored, and Clear empties it. These share _objects, which is used only under _mutex,
 * while the settings are read without a lock.
 */
#include "tools/operator-sim/ObjectStoreService.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace operator_sim {

namespace {

std::string ToHex(const unsigned char* data, size_t size) {
  static const char* DIGITS = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out.push_back(DIGITS[data[i] >> 4]);
    out.push_back(DIGITS[data[i] & 15]);
  }
  return out;
}

// Returns the raw digest, not hex, because each step of the key derivation uses the previous
// digest as its key.
std::string Hmac(const std::string& key, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), out, &length);
  return std::string(reinterpret_cast<char*>(out), length);
}

std::string Lowered(std::string text) {
  // The unsigned char matters: std::tolower is undefined for the negative values a plain char can
  // hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& value) {
  size_t begin = value.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  size_t end = value.find_last_not_of(" \t");
  return value.substr(begin, end - begin + 1);
}

// The value after "name=" in a comma-separated Authorization list.
std::string AuthField(const std::string& authorization, const std::string& name) {
  size_t at = authorization.find(name + "=");
  if (at == std::string::npos) return "";
  size_t start = at + name.size() + 1;
  size_t end = authorization.find(',', start);
  return Trimmed(authorization.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Keeps empty parts and returns at least one: "a//b" gives "a", "" and "b", and an empty text
// gives one empty part. A missing Credential thus fails the check for five parts.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string BucketOf(const std::string& host) {
  std::string_view suffix = ObjectStoreService::HOST_SUFFIX;
  // A host that is only the suffix has no bucket name, so it gives the same empty answer as a
  // foreign host.
  if (host.size() <= suffix.size() || !host.ends_with(suffix)) return "";
  return host.substr(0, host.size() - suffix.size());
}

}  // namespace

std::string Sha256Hex(const std::string& data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
  return ToHex(digest, sizeof digest);
}

ObjectStoreSettings ObjectStoreSettings::FromAppConfig(const std::filesystem::path& file) {
  ObjectStoreSettings settings;
  std::ifstream in(file);
  // Parsing without exceptions turns a missing or malformed file into a value that is not an
  // object, so the settings stay empty and Handle answers NoSuchBucket to every request.
  auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object() || !json.contains("aws") || !json["aws"].is_object()) return settings;
  const auto& aws = json["aws"];
  settings.accessKey = aws.value("accessKeyId", "");
  settings.secretKey = aws.value("secretAccessKey", "");
  if (aws.contains("buckets") && aws["buckets"].is_object()) {
    // Only the bucket names count; the role each is listed under is ignored.
    for (const auto& [role, name] : aws["buckets"].items()) {
      if (name.is_string()) settings.buckets.insert(name.get<std::string>());
    }
  }
  return settings;
}

SimReply S3Error(int status, const std::string& code, const std::string& message) {
  SimReply reply = SimReply::Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + code +
                                      "</Code><Message>" + message + "</Message><RequestId>0SIM</RequestId></Error>",
                                  "application/xml");
  reply.status = status;
  return reply;
}

// Returns an empty string when the signature matches, otherwise the S3 error code for Handle to
// send. It rebuilds the text the client signed from the request itself, signs it with the
// configured secret and compares the two results.
std::string ObjectStoreService::VerifySignature(const SimRequest& request) const {
  const std::string authorization = request.Header("Authorization").value_or("");
  const std::string prefix = "AWS4-HMAC-SHA256 ";
  if (!authorization.starts_with(prefix)) return "AccessDenied";
  std::vector<std::string> credential = SplitOn(AuthField(authorization, "Credential"), '/');
  std::string signedHeaders = AuthField(authorization, "SignedHeaders");
  std::string signature = AuthField(authorization, "Signature");
  // The five parts are access key, date, region, service and the closing "aws4_request".
  if (credential.size() != 5 || signedHeaders.empty() || signature.empty()) return "AuthorizationHeaderMalformed";
  if (credential[0] != _settings.accessKey) return "InvalidAccessKeyId";
  const std::string& date = credential[1];
  if (credential[2] != "us-east-1" || credential[3] != "s3" || credential[4] != "aws4_request") {
    return "AuthorizationHeaderMalformed";
  }
  std::string amzDate = request.Header("X-Amz-Date").value_or("");
  // The timestamp must have the 16 characters of the basic form and begin with the credential's
  // date, since both go into the signed text.
  if (amzDate.size() != 16 || !amzDate.starts_with(date)) return "AuthorizationHeaderMalformed";

  std::string payloadHash = request.Header("X-Amz-Content-SHA256").value_or("");
  // The hash is worked out again from the body, so a changed body fails here, and so does a
  // placeholder such as "UNSIGNED-PAYLOAD".
  if (payloadHash != Sha256Hex(request.body)) return "SignatureDoesNotMatch";

  std::vector<std::string> names = SplitOn(signedHeaders, ';');
  // These three must be among the signed headers, which ties the signature to the bucket's host,
  // the body and the time.
  for (const char* required : {"host", "x-amz-content-sha256", "x-amz-date"}) {
    if (std::find(names.begin(), names.end(), required) == names.end()) return "SignatureDoesNotMatch";
  }
  std::string canonicalHeaders;
  for (const std::string& name : names) {
    if (name != Lowered(name)) return "SignatureDoesNotMatch";
    auto value = request.Header(name);
    if (!value) return "SignatureDoesNotMatch";
    // Headers follow the order of SignedHeaders, and each line ends in a newline. A listed header
    // that the request lacks is refused above.
    canonicalHeaders += name + ":" + Trimmed(*value) + "\n";
  }
  // The signature covers the address as the client wrote it, so target is preferred and path is
  // used only when it is empty.
  std::string target = request.target.empty() ? request.path : request.target;
  std::string uri = target.substr(0, target.find('?'));
  // The empty line after the address is the query string, taken as empty, so a client that signs a
  // query gets a mismatch. The newline after the headers adds the blank line the format requires.
  std::string canonical = request.method + "\n" + uri + "\n\n" + canonicalHeaders + "\n" + signedHeaders + "\n" + payloadHash;
  std::string scope = date + "/us-east-1/s3/aws4_request";
  std::string toSign = "AWS4-HMAC-SHA256\n" + amzDate + "\n" + scope + "\n" + Sha256Hex(canonical);
  // Works from the inside out: date, region, service, terminator. The order and the values must
  // match those in scope, or every signature differs.
  std::string key = Hmac(Hmac(Hmac(Hmac("AWS4" + _settings.secretKey, date), "us-east-1"), "s3"), "aws4_request");
  std::string mac = Hmac(key, toSign);
  std::string expected = ToHex(reinterpret_cast<const unsigned char*>(mac.data()), mac.size());
  // ToHex writes lower case, so a signature in capitals does not match.
  return expected == signature ? "" : "SignatureDoesNotMatch";
}

SimReply ObjectStoreService::Handle(const SimRequest& request) {
  std::string bucket = BucketOf(request.host);
  // The checks run from bucket to method, key and signature, and the first failure decides the
  // answer: an unknown bucket gives 404 even for an unsigned request.
  if (bucket.empty() || !_settings.buckets.contains(bucket)) {
    return S3Error(404, "NoSuchBucket", "The specified bucket does not exist");
  }
  if (request.method != "PUT") return S3Error(405, "MethodNotAllowed", "Only PUT is served");
  // Drops only the leading slash, so "/fotos/a.jpg" is stored under "fotos/a.jpg".
  std::string key = request.path.size() > 1 ? request.path.substr(1) : "";
  if (key.empty()) return S3Error(400, "InvalidRequest", "An object key is required");
  if (std::string code = VerifySignature(request); !code.empty()) {
    return S3Error(403, code, "The request signature we calculated does not match the signature you provided.");
  }
  {
    std::lock_guard lock(_mutex);
    // A second PUT to the same key replaces the first body. The lock is taken only after the
    // signature has been checked, so hashing does not block other uploads.
    _objects[bucket][key] = request.body;
  }
  SimReply reply = SimReply::Text("", "application/xml");
  // The tag is the first 32 hex digits of the SHA-256, in the quotes an ETag needs; it is not an
  // MD5 of the body.
  reply.headers.emplace_back("ETag", "\"" + Sha256Hex(request.body).substr(0, 32) + "\"");
  return reply;
}

std::optional<std::string> ObjectStoreService::Object(const std::string& bucket, const std::string& key) const {
  std::lock_guard lock(_mutex);
  auto b = _objects.find(bucket);
  if (b == _objects.end()) return std::nullopt;
  auto o = b->second.find(key);
  if (o == b->second.end()) return std::nullopt;
  // Gives a copy made under the lock, so a later PUT or Clear cannot change what the caller holds.
  return o->second;
}

nlohmann::ordered_json ObjectStoreService::Listing() const {
  std::lock_guard lock(_mutex);
  nlohmann::ordered_json listing = nlohmann::ordered_json::object();
  for (const auto& [bucket, objects] : _objects) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    // Bodies are hashed while the lock is held, so the listing is one consistent view, but uploads
    // wait until it is done.
    for (const auto& [key, body] : objects) entries[key] = {{"size", body.size()}, {"sha256", Sha256Hex(body)}};
    listing[bucket] = std::move(entries);
  }
  return listing;
}

void ObjectStoreService::Clear() {
  std::lock_guard lock(_mutex);
  // Removes the buckets' entries too, so Listing is empty afterwards; the accepted bucket names
  // live in the settings and stay.
  _objects.clear();
}

}  // namespace operator_sim
