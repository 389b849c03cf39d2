#include "core/net/AwsUploadManager.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/runtime/Runtime.h"

namespace varko {


AwsUploadManager::~AwsUploadManager() {
  for (auto& worker : _workers) worker->Cancel();
  _workers.clear();
}

void AwsUploadManager::OnDestroy() {
  for (auto& worker : _workers) worker->Cancel();
}

void AwsUploadManager::LoadSettings() {
  if (_loaded) return;
  _loaded = true;
  const Config& c = AppContext::Of(runtime()).config;
  awsAccessKey = c.GetString("aws.accessKeyId");
  awsSecretKey = c.GetString("aws.secretAccessKey");
  _buckets = AwsBucket::FromConfig(c);
  _options.client.caFile = c.GetString("tls.caFile");
  _options.connectTimeoutSeconds = c.GetNumber("aws.connectTimeoutSeconds", 15);
  _options.lowSpeedBytesPerSecond = static_cast<long>(c.GetNumber("aws.lowSpeedBytesPerSecond", 1));
  _options.lowSpeedSeconds = static_cast<long>(c.GetNumber("aws.lowSpeedSeconds", 30));
  // Uploads that follow each other to a bucket host reuse its connection.
  _options.pool = std::make_shared<HttpClientPool>(_options.client);
}

const AwsBucket& AwsUploadManager::buckets() {
  LoadSettings();
  return _buckets;
}

void AwsUploadManager::UploadFile(const std::string& filepath, const std::string& bucket,
                                  const std::string& directory, const std::string& filename,
                                  std::function<void()> onSuccess, std::function<void(std::string)> onError) {
  LoadSettings();
  ReapFinished();
  AwsCredentials credentials{awsAccessKey, awsSecretKey};
  auto instant = _clock();
  HttpHelpers::Preparer prepare = [filepath, bucket, key = directory + filename, credentials, instant](
                                      HttpWorkerRequest& request, std::string& error) {
    // The file is hashed in blocks here and streamed from disk as it is sent: never held whole.
    platform::crypto::Bytes digest;
    int64_t size = 0;
    if (!platform::crypto::Digest::Sha256OfFile(filepath, digest, size)) {
      error = "Cannot read the file to upload";
      return false;
    }
    request = SignedPutOf(platform::crypto::Hex::Encode(digest), size, bucket, key, credentials, instant);
    request.bodyFile = filepath;
    request.bodyFileSize = size;
    return true;
  };
  auto callback = [onSuccess = std::move(onSuccess), onError = std::move(onError)](bool ok, std::string text) {
    if (ok) {
      if (onSuccess) onSuccess();
    } else if (onError) {
      onError(std::move(text));
    }
  };
  _workers.push_back(
      HttpHelpers::InvokeHttpRequest(runtime().dispatcher(), std::move(prepare), std::move(callback), _options));
  currentUploadThread = _workers.back().get();
}

std::string AwsUploadManager::ObjectPath(const std::string& key) { return "/" + HttpHelpers::UrlEncode(key, true); }

HttpWorkerRequest AwsUploadManager::SignedPut(std::string body, const std::string& bucket, const std::string& key,
                                              const AwsCredentials& credentials,
                                              std::chrono::system_clock::time_point instant, AwsSignedParts* parts) {
  const std::string hash = platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(body));
  HttpWorkerRequest request =
      SignedPutOf(hash, static_cast<int64_t>(body.size()), bucket, key, credentials, instant, parts);
  request.body = std::move(body);
  return request;
}

HttpWorkerRequest AwsUploadManager::SignedPutOf(const std::string& hash, int64_t size, const std::string& bucket,
                                                const std::string& key, const AwsCredentials& credentials,
                                                std::chrono::system_clock::time_point instant, AwsSignedParts* parts) {
  HttpWorkerRequest request;
  std::string path = ObjectPath(key);
  request.endpointUri = "https://" + bucket + path;
  request.method = platform::net::HttpMethod::Put;
  request.headers = {{"X-Amz-Content-SHA256", hash},
                     {"content-length", std::to_string(size)},
                     {"content-type", "text/plain"}};
  // The Host header leaves out the scheme's default port.
  std::string host = bucket.ends_with(":443") ? bucket.substr(0, bucket.size() - 4) : bucket;
  AwsSignedParts signedParts = AwsSignatureV4::Sign("PUT", host, path, request.headers, hash, credentials, instant);
  if (parts != nullptr) *parts = std::move(signedParts);
  return request;
}

void AwsUploadManager::StopCurrentUpload() {
  if (currentUploadThread != nullptr) currentUploadThread->Cancel();
}

void AwsUploadManager::Update() { ReapFinished(); }

void AwsUploadManager::ReapFinished() {
  // The last upload stays: its queued result may still be cancelled.
  std::erase_if(_workers, [this](const std::unique_ptr<HttpWorker>& w) {
    return w.get() != currentUploadThread && w->finished();
  });
}

}  // namespace varko
