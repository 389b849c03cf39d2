#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/AwsBucket.h"
#include "core/net/AwsSignatureV4.h"
#include "core/net/HttpHelpers.h"
#include "platform/runtime/Component.h"

namespace varko {

// Sends pictures to the object store: one signed PUT per upload, each on a worker of its own,
// the result handed back on the main thread. Finished workers leave their client (and its open
// connection) for the next upload to the same bucket host.
class AwsUploadManager : public Component {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  ~AwsUploadManager() override;

  void Init() {}

  // Hashes and signs the file on the worker and PUTs it, streamed from disk, to "https://" + bucket + "/" +
  // directory + filename (each key segment percent-encoded). Exactly one of the callbacks runs
  // on the main thread, unless the upload is cancelled first.
  void UploadFile(const std::string& filepath, const std::string& bucket, const std::string& directory,
                  const std::string& filename, std::function<void()> onSuccess = nullptr,
                  std::function<void(std::string)> onError = nullptr);
  // Cancels the upload started last when its result has not been delivered yet.
  void StopCurrentUpload();

  // The signed PUT of body as object key (directory + filename) on the bucket host; parts
  // receives the texts of the signature.
  static HttpWorkerRequest SignedPut(std::string body, const std::string& bucket, const std::string& key,
                                     const AwsCredentials& credentials, std::chrono::system_clock::time_point instant,
                                     AwsSignedParts* parts = nullptr);
  // The same signed PUT, headers only, for a body of that SHA-256 (hex) and size.
  static HttpWorkerRequest SignedPutOf(const std::string& hash, int64_t size, const std::string& bucket,
                                       const std::string& key, const AwsCredentials& credentials,
                                       std::chrono::system_clock::time_point instant, AwsSignedParts* parts = nullptr);
  // "/" + the key with each segment percent-encoded: the path both sent and signed.
  static std::string ObjectPath(const std::string& key);

  // Body bytes the upload started last has sent so far (0 when there is none): the registration's
  // watchdog tells a stalled upload from a slow one by it.
  int64_t CurrentUploadBytesSent() const { return currentUploadThread ? currentUploadThread->bytesSent() : 0; }

  const AwsBucket& buckets();
  // Uploads whose worker has not finished yet (a finished one has queued its result, if any).
  size_t UploadsRunning() const {
    size_t running = 0;
    for (const auto& worker : _workers) running += worker->finished() ? 0 : 1;
    return running;
  }
  // The instant used for X-Amz-Date (the system clock unless replaced).
  void SetClock(Clock clock) { _clock = std::move(clock); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadSettings();
  void ReapFinished();

  std::string awsAccessKey;
  std::string awsSecretKey;
  HttpWorker* currentUploadThread = nullptr;

  bool _loaded = false;
  AwsBucket _buckets;
  HttpWorkerOptions _options;
  Clock _clock = [] { return std::chrono::system_clock::now(); };
  std::vector<std::unique_ptr<HttpWorker>> _workers;
};

}  // namespace varko
