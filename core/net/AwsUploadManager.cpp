#include "core/net/AwsUploadManager.h"

#include <algorithm>
#include <fstream>

#include "core/app/AppManager.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size)) || size == 0;
}

}  // namespace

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
  _options.bytesSent = _bytesSent;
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
    std::string body;
    if (!ReadWholeFile(filepath, body)) {
      error = "Cannot read the file to upload";
      return false;
    }
    request = SignedPut(std::move(body), bucket, key, credentials, instant);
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
  HttpWorkerRequest request;
  std::string path = ObjectPath(key);
  std::string hash = platform::crypto::Hex::Encode(platform::crypto::Digest::Sha256(body));
  request.endpointUri = "https://" + bucket + path;
  request.method = platform::net::HttpMethod::Put;
  request.headers = {{"X-Amz-Content-SHA256", hash},
                     {"content-length", std::to_string(body.size())},
                     {"content-type", "text/plain"}};
  // The Host header leaves out the scheme's default port.
  std::string host = bucket.ends_with(":443") ? bucket.substr(0, bucket.size() - 4) : bucket;
  AwsSignedParts signedParts = AwsSignatureV4::Sign("PUT", host, path, request.headers, hash, credentials, instant);
  if (parts != nullptr) *parts = std::move(signedParts);
  request.body = std::move(body);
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
