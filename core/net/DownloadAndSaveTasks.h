#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/net/DownloadAndSave.h"
#include "core/net/DownloadBehaviour.h"
#include "core/storage/SecurityUtils.h"
#include "platform/media/AudioClip.h"
#include "platform/media/DecodedImage.h"
#include "platform/media/Texture.h"
#include "platform/net/HttpClient.h"

namespace varko {

class Config;

class DownloadManager;
class FileManager;
class Time;

// The callbacks of a file download; each one is optional.
struct FileDownloadCallbacks {
  std::function<void(bool failed)> failToDownload;
  std::function<void(int64_t bytes)> bytesDownloaded;
  std::function<void(double fraction)> loadingPercent;
  std::function<void(const std::string& text)> kbpsText;
  std::function<void()> fail;
};

// The file routines that fetch media and data into the file store. Each returns a job for the
// download queue (or for a task to await). A transfer that receives no byte for STALL_SECONDS
// fails its attempt; each download has its own retry budget; files are written under a temporary
// name and renamed when complete, so a cut transfer never replaces a good file.
class DownloadAndSaveTasks {
 public:
  static constexpr int TRY_DOWNLOAD = 3;
  static constexpr double STALL_SECONDS = 15;
  static constexpr double TEXTURE_TIMEOUT_SECONDS = 12;
  static constexpr double AUDIO_TIMEOUT_SECONDS = 18;
  // Limits when the configuration names none ("limits.downloadBytes", "limits.pictureBytes").
  static constexpr int64_t DEFAULT_DOWNLOAD_BYTES = 256LL * 1024 * 1024;
  static constexpr int64_t DEFAULT_PICTURE_BYTES = 16LL * 1024 * 1024;
  static constexpr int64_t DEFAULT_CLIP_BYTES = 8LL * 1024 * 1024;

  int64_t DownloadLimit() const;
  int64_t PictureLimit() const;
  // The byte limit of a narration clip's file ("limits.clipBytes"), apart from other downloads.
  int64_t ClipLimit() const;
  // The window of the low-speed abort of a file download ("limits.downloadLowSpeedSeconds").
  long LowSpeedSeconds() const;

  struct Context {
    platform::net::HttpClient* http = nullptr;
    const Time* time = nullptr;
    FileManager* files = nullptr;
    DownloadManager* queue = nullptr;
    // The app's configuration (limits, CA file); none: the built-in limits.
    const Config* config = nullptr;
    std::optional<Quillon::Utils::SecurityUtils> security;
    // The runtime's budget of decoded media; none: clips and pictures are not charged.
    platform::media::MediaBudget* budget = nullptr;
  };

  explicit DownloadAndSaveTasks(Context context) : _context(std::move(context)) {}

  // `job.saveOnPath` is the complete folder; `isTemporary` and `extension` play no part.
  DownloadJob DownloadFile(const DownloadAndSave& job, FileDownloadCallbacks callbacks = {},
                           int64_t currentAllFilesDownloaded = 0, int64_t totalFileSize = 0);
  // A negative fileSize asks the server for the length first.
  DownloadJob DownloadFile(std::string url, std::string saveInPathFolder, std::string saveInFilename,
                           FileDownloadCallbacks callbacks, int64_t currentAllFilesDownloaded, int64_t totalFileSize,
                           int64_t fileSize = -1, bool encode = false, int64_t maxBytes = 0);
  // Fetches `url` + each job's url into the job's root and folder, skipping files already there;
  // stops at the first failure.
  DownloadJob DownloadFiles(std::string url, std::vector<DownloadAndSave> filesToDownload, int64_t totalFileSize = 0,
                            std::function<void(double)> loadingPercent = {},
                            std::function<void(const std::string&)> currentFile = {},
                            std::function<void(const std::string&)> kbpsText = {}, std::function<void()> fail = {});
  // One file with a 12 s time-out; a failed first try queues a second one behind the waiting
  // jobs, and only the last failure calls `fail`.
  DownloadJob DownloadTextureWithoutFeedback(DownloadAndSave fileToDownload, std::function<void()> fail = {},
                                             std::function<void(const platform::media::Bytes&)> onDownloaded = {},
                                             int current_try = 1, Handle<Component> owner = {});
  // One OGG Vorbis clip from `linkStart` + directory + filename (kept in the store) or from the
  // stored file; `onFinish` runs only with a decoded clip.
  DownloadJob LoadAudio(std::string directory, std::string filename, bool onlineRead,
                        std::function<void(platform::media::AudioClipHandle)> onFinish, bool isTemporary = true,
                        std::string linkStart = "");
  // Size and presence checks; the requests block the calling thread. For each non-empty entry of
  // filesToLoad: when filesInDisk at that index is not in the persistent folder, the declared
  // length of url + entry (a HEAD request) is added (a failure logs "Dont found file: " + entry
  // and adds nothing); when it is there and returnContentInDisk, its size is added.
  int64_t GetTotalFileSize(const std::string& url, const std::vector<std::string>& filesToLoad,
                           const std::vector<std::string>& filesInDisk, bool returnContentInDisk = false);
  // The same with each entry a whole address.
  int64_t GetTotalFileSize(const std::vector<std::string>& filesToLoad, const std::vector<std::string>& filesInDisk,
                           bool returnContentInDisk = false) {
    return GetTotalFileSize("", filesToLoad, filesInDisk, returnContentInDisk);
  }
  // A HEAD request for url + each entry in turn: false at the first empty entry, failed request or
  // declared length 0.
  bool AllFilesExists(const std::string& url, const std::vector<std::string>& filesToLoad);
  bool AllFilesExists(const std::vector<std::string>& filesToLoad) { return AllFilesExists("", filesToLoad); }
  // The same checks against temporary links, one for each entry at the same index, with requests
  // that do not block: each job ends by calling `callback` once. An entry without its link counts
  // as a failed request. Links are not logged (a temporary link grants access by itself).
  DownloadJob GetDropboxTotalFileSize(std::function<void(int64_t)> callback, std::vector<std::string> filesToLoad,
                                      std::vector<std::string> filesInDisk, std::vector<std::string> urlsTempDropbox,
                                      bool returnContentInDisk = false);
  DownloadJob AllFilesExistsDropbox(std::function<void(bool)> callback, std::vector<std::string> filesToLoad,
                                    std::vector<std::string> urlsTempDropbox);
  // Every entry whose last component is not empty is a file of the persistent folder, at the
  // entry's path or, when saveInPathFile is given, at saveInPathFile joined with that component.
  bool HasAllFilesInThisPath(const std::vector<std::string>& filesToLoad, const std::string& saveInPathFile = "");

  // An image from a web address, decoded into a texture and handed over with its bytes; nothing
  // for both when the request fails or the bytes do not decode.
  DownloadJob ReadImageOnline(std::string url,
                              std::function<void(platform::media::TextureHandle, platform::media::Bytes)> onImage);

 private:
  Task DownloadFileTask(std::string url, std::string folder, std::string filename, FileDownloadCallbacks callbacks,
                        int64_t currentAll, int64_t total, int64_t fileSize, bool encode, int64_t maxBytes,
                        std::shared_ptr<DownloadResult> result);
  Task DownloadFilesTask(std::string url, std::vector<DownloadAndSave> files, int64_t total,
                         std::function<void(double)> loadingPercent, std::function<void(const std::string&)> currentFile,
                         std::function<void(const std::string&)> kbpsText, std::function<void()> fail,
                         std::shared_ptr<DownloadResult> result);
  Task TextureTask(DownloadAndSave file, std::function<void()> fail,
                   std::function<void(const platform::media::Bytes&)> onDownloaded, int currentTry, Handle<Component> owner,
                   std::shared_ptr<DownloadResult> result);
  Task AudioTask(std::string directory, std::string filename, bool onlineRead,
                 std::function<void(platform::media::AudioClipHandle)> onFinish, bool isTemporary,
                 std::string linkStart, std::shared_ptr<DownloadResult> result);
  Task ImageTask(std::string url, std::function<void(platform::media::TextureHandle, platform::media::Bytes)> onImage,
                 std::shared_ptr<DownloadResult> result);

  Task DropboxTotalSizeTask(std::function<void(int64_t)> callback, std::vector<std::string> filesToLoad,
                            std::vector<std::string> filesInDisk, std::vector<std::string> links, bool contentInDisk);
  Task DropboxExistsTask(std::function<void(bool)> callback, std::vector<std::string> filesToLoad,
                         std::vector<std::string> links);
  // The declared length of a HEAD request that the task waits for frame by frame; nothing when it
  // failed.
  Task HeadLength(std::string url, std::shared_ptr<std::optional<int64_t>> length);
  // Whether the entry at `index` of filesInDisk is a file of the persistent folder, and its size.
  std::optional<int64_t> SizeOnDisk(const std::vector<std::string>& filesInDisk, size_t index) const;

  double Now() const;
  // The declared length of a HEAD request, or nothing when it failed.
  std::optional<int64_t> DeclaredLength(const std::string& url) const;

  Context _context;
};

}  // namespace varko
