#pragma once

#include <atomic>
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

  // Reads, hashes and signs the file on the worker and PUTs it to "https://" + bucket + "/" +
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
  // "/" + the key with each segment percent-encoded: the path both sent and signed.
  static std::string ObjectPath(const std::string& key);

  const AwsBucket& buckets();
  // Uploads whose worker has not finished yet (a finished one has queued its result, if any).
  size_t UploadsRunning() const {
    size_t running = 0;
    for (const auto& worker : _workers) running += worker->finished() ? 0 : 1;
    return running;
  }
  // Body bytes sent by every upload so far: a count that stands still means no upload moves.
  int64_t BytesSent() const { return _bytesSent->load(); }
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
  std::shared_ptr<std::atomic<int64_t>> _bytesSent = std::make_shared<std::atomic<int64_t>>(0);
};

}  // namespace varko
