#pragma once

#include "tools/operator-sim/HostService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace operator_sim {

// The object store's account: its key pair and bucket names, read from the app's configuration
// ("aws.accessKeyId", "aws.secretAccessKey", "aws.buckets.*").
struct ObjectStoreSettings {
  std::string accessKey;
  std::string secretKey;
  std::set<std::string> buckets;

  static ObjectStoreSettings FromAppConfig(const std::filesystem::path& file);
};

// "<bucket>.s3.localhost": accepts PUT of an object when its AWS Signature Version 4 and its
// X-Amz-Content-SHA256 match what arrived; answers S3's XML errors otherwise. The check is
// written apart from the app's signer, on OpenSSL, so that it is an independent one.
class ObjectStoreService : public HostService {
 public:
  static constexpr const char* HOST_SUFFIX = ".s3.localhost";

  explicit ObjectStoreService(ObjectStoreSettings settings) : _settings(std::move(settings)) {}
  SimReply Handle(const SimRequest& request) override;

  // The body stored under bucket and key (the key as decoded from the path, without its "/").
  std::optional<std::string> Object(const std::string& bucket, const std::string& key) const;
  // {"bucket": {"key": {"size": n, "sha256": "..."}}} for the control API.
  nlohmann::ordered_json Listing() const;
  void Clear();

  // Empty when the request is signed right; otherwise S3's error code.
  std::string VerifySignature(const SimRequest& request) const;

 private:
  ObjectStoreSettings _settings;
  mutable std::mutex _mutex;
  std::map<std::string, std::map<std::string, std::string>> _objects;
};

// S3's XML error document.
SimReply S3Error(int status, const std::string& code, const std::string& message);
// Lower-case hexadecimal SHA-256 of data.
std::string Sha256Hex(const std::string& data);

}  // namespace operator_sim
