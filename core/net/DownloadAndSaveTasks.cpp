/*
 * Downloads files, pictures and audio over HTTP, and answers whether files exist and how large
 * they are. The methods that return a DownloadJob only wrap a coroutine; for downloads, job and
 * coroutine share one DownloadResult, through which a failure can be read afterwards. Each
 * coroutine sends its requests through RunTransfer, which wakes once per frame until the shared
 * TransferState is done, and then judges the response itself. GetTotalFileSize and AllFilesExists
 * instead wait on the calling thread, through DeclaredLength.
 */
#include "core/net/DownloadAndSaveTasks.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include "core/app/AppManager.h"
#include "core/app/DebugManager.h"
#include "core/net/DownloadManager.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/FileManager.h"
#include "core/storage/StoragePath.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/BlockingHttpClient.h"
#include "platform/media/OggVorbisDecoder.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace varko {

namespace {

using platform::net::HttpClient;
using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpResponse;
using platform::net::RequestId;

// One request in flight, shared with its callbacks; the guard cancels it when the task ends first.
struct TransferState {
  // Ends the wait loop and disarms the guard. It is set by the completion callback, by the stall
  // check, or at once when there is no client.
  bool done = false;
  bool stalled = false;
  HttpResponse response;
  // Written by the progress callback and read once per frame by the wait loop; being atomic, the
  // two counters need no lock.
  std::atomic<int64_t> received{0};
  std::atomic<int64_t> announced{0};
};

// Lives in the coroutine frame of RunTransfer, so its destructor also runs when a suspended task
// is destroyed.
struct RequestGuard {
  HttpClient* http = nullptr;
  RequestId id = 0;
  std::shared_ptr<TransferState> state;
  ~RequestGuard() {
    // An id of 0 means nothing was sent yet, and done means the request is already over; neither
    // case has anything to cancel.
    if (http && id && state && !state->done) http->Cancel(id);
  }
};

// Sends `request` and waits for it; each frame `perFrame(received, announced, frameSeconds)`
// runs. With stallSeconds above 0, a transfer that receives nothing for that long is abandoned.
Task RunTransfer(HttpClient* http, const Time* time, HttpRequest request, std::shared_ptr<TransferState> state,
                 double stallSeconds, std::function<void(int64_t, int64_t, double)> perFrame) {
  // Reported through the state like a network error, so callers handle it in the same place as
  // every other failed transfer.
  if (!http) {
    state->response.error = "No HTTP client";
    state->done = true;
    co_return;
  }
  // The callbacks hold the state by shared pointer, so a late call still finds it after the task
  // is gone.
  request.onProgress = [state](const platform::net::HttpProgress& p) {
    state->received = p.downloaded;
    state->announced = p.downloadTotal;
  };
  RequestGuard guard{http, 0, state};
  // Should the completion run inside Send, done is already true and the loop below never suspends.
  guard.id = http->Send(std::move(request), [state](HttpResponse r) {
    state->response = std::move(r);
    state->done = true;
  });
  double stall = 0;
  int64_t lastReceived = 0;
  while (!state->done) {
    co_await NextFrame();
    // The response may have arrived during the suspension; a finished transfer must neither report
    // progress nor be counted as stalled.
    if (state->done) break;
    double frame = time ? time->unscaledDeltaTime() : 0;
    int64_t received = state->received;
    if (perFrame) perFrame(received, state->announced, frame);
    // Any change in the byte count restarts the stall clock. Without a Time each frame counts as 0
    // seconds, so the clock does not advance.
    if (received != lastReceived) {
      lastReceived = received;
      stall = 0;
    } else if (stallSeconds > 0) {
      // Tested before the frame is added: with a limit of 1 second and frames of 0.5, the first
      // quiet frame brings the clock to 0.5, the second to 1.0, and the third abandons the
      // transfer.
      if (stall >= stallSeconds) {
        http->Cancel(guard.id);
        state->stalled = true;
        // Replaced after Cancel, so no partial body or earlier status remains for the caller.
        // Setting done also keeps the guard from cancelling the same id again.
        state->response = HttpResponse{};
        state->response.error = "Download stalled";
        state->done = true;
        break;
      }
      stall += frame;
    }
  }
}

// Rounds to a whole number and groups the digits as the default locale does: 1234.6 reads "1,235
// kBps" in US English. An infinite or undefined rate is shown as 0.
std::string FormatKbps(double rate) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
                       .precision(icu::number::Precision::integer());
  icu::UnicodeString text = formatter.formatDouble(std::isfinite(rate) ? rate : 0, status).toString(status);
  std::string out;
  // If ICU fails, the number is written as plain digits without grouping, so the caller still gets
  // a text.
  if (U_FAILURE(status)) return std::to_string(static_cast<long long>(std::llround(rate))) + " kBps";
  text.toUTF8String(out);
  return out + " kBps";
}

// Creates the parent folders first and returns the first failure, so a status that is ok means
// both steps succeeded.
Quillon::FileStatus WriteWhole(const std::filesystem::path& file, std::string_view bytes) {
  Quillon::FileStatus folder = Quillon::AtomicFile::CreateFolders(file.parent_path());
  if (!folder.ok()) return folder;
  return Quillon::AtomicFile::Write(file, bytes);
}

// A given name that is not safe yields nothing; it does not fall back to the name in the address.
// An extension without a filename has no effect here, because GivenName is then empty and the
// address decides.
std::optional<std::string> NameOf(const DownloadAndSave& job) {
  std::string given = job.GivenName();
  if (!given.empty()) return Quillon::StoragePath::IsSafeName(given) ? std::optional(given) : std::nullopt;
  return Quillon::StoragePath::NameFromAddress(job.url);
}

}  // namespace

namespace {
// A missing configuration and any value below 1 take the fallback, so a limit cannot be switched
// off with 0. Fractions are cut: 1.9 becomes 1, while 0.5 takes the fallback.
int64_t ConfiguredLimit(const Config* config, std::string_view key, int64_t fallback) {
  double value = config ? config->GetNumber(key, 0) : 0;
  return value >= 1 ? static_cast<int64_t>(value) : fallback;
}
}  // namespace

int64_t DownloadAndSaveTasks::DownloadLimit() const {
  return ConfiguredLimit(_context.config, "limits.downloadBytes", DEFAULT_DOWNLOAD_BYTES);
}
int64_t DownloadAndSaveTasks::ClipLimit() const {
  return ConfiguredLimit(_context.config, "limits.clipBytes", DEFAULT_CLIP_BYTES);
}
int64_t DownloadAndSaveTasks::PictureLimit() const {
  return ConfiguredLimit(_context.config, "limits.pictureBytes", DEFAULT_PICTURE_BYTES);
}

// Sends a HEAD request and waits for its answer on the calling thread, so a loop over many files
// holds that thread for the sum of the answers. No value means the request failed; 0 means the
// server answered without declaring a usable length.
std::optional<int64_t> DownloadAndSaveTasks::DeclaredLength(const std::string& url) const {
  platform::net::BlockingHttpClient client({_context.config ? _context.config->GetString("tls.caFile") : ""});
  HttpRequest head;
  head.method = HttpMethod::Head;
  head.url = url;
  head.wantBytes = false;
  head.timeoutSeconds = TEXTURE_TIMEOUT_SECONDS;
  HttpResponse response = client.Send(std::move(head));
  if (!response.ok) return std::nullopt;
  // A negative length, such as -1, becomes 0 so that it cannot reduce a total.
  return std::max<int64_t>(response.contentLength, 0);
}

// No value means "not on disk" and makes the callers ask the server. That covers an index past the
// end of the list, an empty entry, a path that does not resolve and anything that is not a regular
// file.
std::optional<int64_t> DownloadAndSaveTasks::SizeOnDisk(const std::vector<std::string>& filesInDisk,
                                                        size_t index) const {
  const std::string onDisk = index < filesInDisk.size() ? filesInDisk[index] : std::string();
  std::optional<std::filesystem::path> path =
      _context.files && !onDisk.empty() ? _context.files->ResolvePath(onDisk) : std::nullopt;
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(*path, ec);
  // A file that exists but whose size cannot be read counts as 0 bytes and still as present, so
  // the server is not asked for it.
  return ec ? 0 : static_cast<int64_t>(size);
}

// Both lists are matched by index, so an entry without a local copy needs an empty string in
// filesInDisk to keep the later ones aligned. With one file of 100 bytes on disk and one of 50 on
// the server, the result is 150 with returnContentInDisk and 50 without it.
int64_t DownloadAndSaveTasks::GetTotalFileSize(const std::string& url, const std::vector<std::string>& filesToLoad,
                                               const std::vector<std::string>& filesInDisk, bool returnContentInDisk) {
  int64_t total = 0;
  for (size_t i = 0; i < filesToLoad.size(); ++i) {
    if (filesToLoad[i].empty()) continue;
    if (std::optional<int64_t> size = SizeOnDisk(filesInDisk, i)) {
      if (returnContentInDisk) total += *size;
      continue;
    }
    if (std::optional<int64_t> length = DeclaredLength(url + filesToLoad[i])) {
      total += *length;
    } else {
      // A file that is not found is logged and left out; the total then covers only the remaining
      // files.
      Log::Error("Dont found file: " + filesToLoad[i]);
    }
  }
  return total;
}

// Stops at the first file that fails. An empty name counts as missing here, whereas
// GetTotalFileSize skips it; an empty list gives true.
bool DownloadAndSaveTasks::AllFilesExists(const std::string& url, const std::vector<std::string>& filesToLoad) {
  for (const std::string& file : filesToLoad) {
    if (file.empty()) return false;
    std::optional<int64_t> length = DeclaredLength(url + file);
    // A length of 0 counts as missing, and so does an answer that declares no length, since
    // DeclaredLength turns that into 0.
    if (!length || *length == 0) return false;
  }
  return true;
}

// The counterpart of DeclaredLength that waits by frames instead of holding the thread. The length
// is handed back through the shared optional, which stays as it was when the request fails.
Task DownloadAndSaveTasks::HeadLength(std::string url, std::shared_ptr<std::optional<int64_t>> length) {
  auto probe = std::make_shared<TransferState>();
  HttpRequest head;
  head.method = HttpMethod::Head;
  head.url = std::move(url);
  head.wantBytes = false;
  head.timeoutSeconds = TEXTURE_TIMEOUT_SECONDS;
  co_await RunTransfer(_context.http, _context.time, std::move(head), probe, STALL_SECONDS, {});
  if (probe->response.ok) *length = std::max<int64_t>(probe->response.contentLength, 0);
}

// The total arrives through the callback alone; the task is not given job.result.
DownloadJob DownloadAndSaveTasks::GetDropboxTotalFileSize(std::function<void(int64_t)> callback,
                                                          std::vector<std::string> filesToLoad,
                                                          std::vector<std::string> filesInDisk,
                                                          std::vector<std::string> urlsTempDropbox,
                                                          bool returnContentInDisk) {
  DownloadJob job;
  job.task = DropboxTotalSizeTask(std::move(callback), std::move(filesToLoad), std::move(filesInDisk),
                                  std::move(urlsTempDropbox), returnContentInDisk);
  return job;
}

// Works like GetTotalFileSize, but each file has its own complete address in links, matched by
// index, instead of a common prefix. The parameters are taken by value so that they live in the
// coroutine frame across suspensions.
Task DownloadAndSaveTasks::DropboxTotalSizeTask(std::function<void(int64_t)> callback,
                                                std::vector<std::string> filesToLoad,
                                                std::vector<std::string> filesInDisk, std::vector<std::string> links,
                                                bool contentInDisk) {
  int64_t total = 0;
  for (size_t i = 0; i < filesToLoad.size(); ++i) {
    if (filesToLoad[i].empty()) continue;
    Log::Info("size check: " + filesToLoad[i]);
    if (std::optional<int64_t> size = SizeOnDisk(filesInDisk, i)) {
      if (contentInDisk) total += *size;
      continue;
    }
    // A new optional for each file, so a failed request cannot pick up the length of the file
    // before it.
    auto length = std::make_shared<std::optional<int64_t>>();
    // Without a link no request is sent; the optional stays empty and the file is logged as not
    // found.
    if (i < links.size() && !links[i].empty()) co_await HeadLength(links[i], length);
    if (*length) total += **length;
    else Log::Error("Didnt found file: " + filesToLoad[i]);
  }
  // Runs even when some files were not found, with the total of the others.
  if (callback) callback(total);
}

DownloadJob DownloadAndSaveTasks::AllFilesExistsDropbox(std::function<void(bool)> callback,
                                                        std::vector<std::string> filesToLoad,
                                                        std::vector<std::string> urlsTempDropbox) {
  DownloadJob job;
  job.task = DropboxExistsTask(std::move(callback), std::move(filesToLoad), std::move(urlsTempDropbox));
  return job;
}

Task DownloadAndSaveTasks::DropboxExistsTask(std::function<void(bool)> callback, std::vector<std::string> filesToLoad,
                                             std::vector<std::string> links) {
  for (size_t i = 0; i < filesToLoad.size(); ++i) {
    auto length = std::make_shared<std::optional<int64_t>>();
    if (!filesToLoad[i].empty() && i < links.size() && !links[i].empty()) co_await HeadLength(links[i], length);
    // An empty name, a missing link, a failed request and a length of 0 all end here. The early
    // return keeps the callback to a single call.
    if (!*length || **length == 0) {
      if (callback) callback(false);
      co_return;
    }
  }
  if (callback) callback(true);
}

// Looks at the disk only and stops at the first entry that is not a regular file. An empty list
// gives true; without a file manager any entry with a file name gives false.
bool DownloadAndSaveTasks::HasAllFilesInThisPath(const std::vector<std::string>& filesToLoad,
                                                 const std::string& saveInPathFile) {
  for (const std::string& entry : filesToLoad) {
    const std::string name = std::filesystem::path(entry).filename().string();
    // An entry that ends in "/" has no file name and is skipped, so folders in the list do not
    // count as missing.
    if (name.empty()) continue;
    // With a folder given, only the last component of the entry is kept: "img/a.png" in "pics" is
    // looked up as "pics/a.png". Without one the entry keeps its own path.
    const std::string relative = saveInPathFile.empty() ? entry : saveInPathFile + "/" + name;
    std::optional<std::filesystem::path> path = _context.files ? _context.files->ResolvePath(relative) : std::nullopt;
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
  }
  return true;
}

// Unless configured otherwise, this is the same window as the stall check of RunTransfer, cut to
// whole seconds.
long DownloadAndSaveTasks::LowSpeedSeconds() const {
  return static_cast<long>(
      ConfiguredLimit(_context.config, "limits.downloadLowSpeedSeconds", static_cast<int64_t>(STALL_SECONDS)));
}

// Without a Time this is constantly 0, so the elapsed time in the speed display is 0 and the rate
// is shown as 0.
double DownloadAndSaveTasks::Now() const { return _context.time ? _context.time->unscaledTime() : 0; }

// Takes saveOnPath as a ready folder, without the ResolvePath step that DownloadFiles applies. A
// name that cannot be found in the address is passed on as "", because the check of names lives in
// DownloadFileTask.
DownloadJob DownloadAndSaveTasks::DownloadFile(const DownloadAndSave& job, FileDownloadCallbacks callbacks,
                                               int64_t currentAll, int64_t total) {
  std::string name = job.filename.empty() ? Quillon::StoragePath::NameFromAddress(job.url).value_or("")
                                          : job.filename;
  return DownloadFile(job.url, job.saveOnPath, name, std::move(callbacks), currentAll, total, job.size, job.encode,
                      job.maxBytes);
}

DownloadJob DownloadAndSaveTasks::DownloadFile(std::string url, std::string folder, std::string filename,
                                               FileDownloadCallbacks callbacks, int64_t currentAll, int64_t total,
                                               int64_t fileSize, bool encode, int64_t maxBytes) {
  DownloadJob job;
  // A maxBytes of 0 or less takes the configured limit. The task receives the same result object
  // the job holds, so its owner can read the outcome after the task has ended.
  job.task = DownloadFileTask(std::move(url), std::move(folder), std::move(filename), std::move(callbacks), currentAll,
                              total, fileSize, encode, maxBytes > 0 ? maxBytes : DownloadLimit(), job.result);
  return job;
}

// Each pass of the loop is one attempt. Success leaves through co_return; a final error breaks
// out, and both that and used-up attempts reach the common failure part at the end. The file
// length serves only the progress display, while maxBytes limits the body.
Task DownloadAndSaveTasks::DownloadFileTask(std::string url, std::string folder, std::string filename,
                                            FileDownloadCallbacks cb, int64_t currentAll, int64_t total,
                                            int64_t fileSize, bool encode, int64_t maxBytes,
                                            std::shared_ptr<DownloadResult> result) {
  std::string error;
  const std::filesystem::path target = std::filesystem::path(folder) / filename;
  bool named = Quillon::StoragePath::IsSafeName(filename) && !folder.empty();
  if (!named) error = "the file has no usable name or folder";
  // The flag does not change inside the loop; a bad name or folder means no attempt at all and
  // leads straight to the failure part.
  for (int retries = 0; named; ++retries) {
    int64_t length = fileSize;
    bool probeFailed = false;
    // Tests fileSize and not length, so every retry asks the server again. A failed probe skips
    // the download but uses up an attempt.
    if (fileSize < 0) {
      auto probe = std::make_shared<TransferState>();
      HttpRequest head;
      head.method = HttpMethod::Head;
      head.url = url;
      head.wantBytes = false;
      co_await RunTransfer(_context.http, _context.time, std::move(head), probe, STALL_SECONDS, {});
      if (probe->response.ok) {
        length = std::max<int64_t>(probe->response.contentLength, 0);
      } else {
        probeFailed = true;
        error = "Download Error: " + probe->response.error + " - url: " + url;
      }
    }
    if (!probeFailed) {
      // A new state for each attempt, so byte counts and errors of the previous one do not carry
      // over.
      auto state = std::make_shared<TransferState>();
      HttpRequest get;
      get.url = url;
      get.maxBodyBytes = maxBytes;
      // A server that drips a byte every few seconds never stalls outright; below one byte a second
      // for the window, the attempt ends as a time-out and counts against the retry budget.
      get.lowSpeedBytesPerSecond = 1;
      get.lowSpeedSeconds = LowSpeedSeconds();
      // A plain file streams to its temporary file as it arrives; one to encipher is held whole.
      std::shared_ptr<Quillon::AtomicFile::Stream> stream;
      if (!encode) {
        Quillon::AtomicFile::CreateFolders(target.parent_path());
        stream = std::make_shared<Quillon::AtomicFile::Stream>(target);
        if (!stream->status().ok()) {
          error = "the download could not be written: " + stream->status().message;
          // Failures to write end the loop at once, here and after the transfer; only transfer
          // errors are tried again.
          break;
        }
        // The callback shares ownership of the stream, which therefore lives as long as the
        // request can still deliver bytes.
        get.onBody = [stream](std::string_view bytes) { return stream->Append(bytes); };
      }
      // Bytes and time at the last speed text, and the seconds gathered since then.
      double shown = 0, reference = Now(), display = 0;
      // Capturing locals by reference works because RunTransfer calls this only while the
      // coroutine that owns them is suspended waiting for it. The length is copied.
      auto perFrame = [&, length](int64_t received, int64_t announced, double frame) {
        // Scales progress to the known length when the server announces a different one: 50 of 200
        // bytes with a length of 1000 counts as 250. If either length is missing, the received
        // bytes are used as they are.
        double estimate = length > 0 && announced > 0 ? static_cast<double>(received) / announced * length
                                                       : static_cast<double>(received);
        // The value is a fraction of the whole batch, not of 100: with 300 bytes already done, an
        // estimate of 200 and a total of 1000 it is 0.5. Nothing here caps it at 1.
        if (cb.loadingPercent && total > 0) cb.loadingPercent((estimate + currentAll) / static_cast<double>(total));
        if (!cb.kbpsText) return;
        double elapsed = Now() - reference;
        // Bytes per second divided by 1000: 500000 bytes in 2 seconds give 250. The test avoids a
        // division by zero when no time has passed.
        double rate = elapsed > 0 ? (estimate - shown) / elapsed / 1000 : 0;
        // Limits the text to about one update per second. With frames of 0.5 seconds, two frames
        // fill the counter and the third writes the rate of the whole interval.
        if (display >= 1) {
          cb.kbpsText(FormatKbps(rate));
          shown = estimate;
          reference = Now();
          display = 0;
        } else {
          display += frame;
        }
      };
      // Once the transfer is done, perFrame is not called again, so the last reported fraction may
      // lie below the finished value. The exact count follows through bytesDownloaded.
      co_await RunTransfer(_context.http, _context.time, std::move(get), state, STALL_SECONDS, perFrame);
      if (state->response.ok) {
        Quillon::FileStatus written = Quillon::FileStatus::Ok();
        if (stream) {
          // Only a successful response reaches Commit; a failed attempt drops its stream without
          // it.
          written = stream->Commit();
        } else {
          // Neither failure in this branch is tried again, because fetching the same bytes once
          // more would not supply a cipher or change the result.
          if (!_context.security) {
            error = "no cipher for an enciphered download";
            break;
          }
          const std::string& bytes = state->response.body;
          auto sealed = _context.security->Encrypt(platform::crypto::Bytes(bytes.begin(), bytes.end()));
          if (!sealed.ok()) {
            error = "the download could not be enciphered";
            break;
          }
          written = WriteWhole(target, std::string_view(reinterpret_cast<const char*>(sealed.bytes.data()),
                                                        sealed.bytes.size()));
        }
        if (!written.ok()) {
          error = "the download could not be written: " + written.message;
          break;
        }
        // Both callbacks run after the file is written, so a listener that opens the file from
        // them finds it. DownloadFilesTask relies on them for its failure flag and its running
        // total.
        if (cb.failToDownload) cb.failToDownload(false);
        if (cb.bytesDownloaded) cb.bytesDownloaded(state->response.bytesDownloaded);
        co_return;
      }
      error = state->response.error;
      // If the stream failed, its message replaces the HTTP error, since the disk is then the more
      // exact cause.
      if (stream && !stream->status().ok()) error = "the download could not be written: " + stream->status().message;
      // A file past its limit or a refused address stays so: trying again changes nothing.
      if (state->response.tooLarge || (state->response.status == 0 && error.starts_with("Refused"))) break;
    }
    // Tested after the attempt, so the number of attempts is one more than TRY_DOWNLOAD: a value
    // of 3 would allow passes 0, 1, 2 and 3. The next attempt starts without a pause.
    if (retries >= TRY_DOWNLOAD) break;
  }
  // The result is filled before the callbacks run, so they can already read it. Since fail is
  // called here, a caller that passes its own fail on must not call it again.
  result->failed = true;
  result->error = error;
  if (cb.fail) cb.fail();
  if (cb.failToDownload) cb.failToDownload(true);
  DebugManager::LogError("function:DownloadFile url: " + url + " - error: " + error);
}

DownloadJob DownloadAndSaveTasks::DownloadFiles(std::string url, std::vector<DownloadAndSave> files, int64_t total,
                                                std::function<void(double)> loadingPercent,
                                                std::function<void(const std::string&)> currentFile,
                                                std::function<void(const std::string&)> kbpsText,
                                                std::function<void()> fail) {
  DownloadJob job;
  job.task = DownloadFilesTask(std::move(url), std::move(files), total, std::move(loadingPercent),
                               std::move(currentFile), std::move(kbpsText), std::move(fail), job.result);
  return job;
}

// Downloads one file after the other and stops at the first failure; files stored before that stay
// on disk. The running sum goes to each download as its starting point, which makes the reported
// fraction cover the whole batch.
Task DownloadAndSaveTasks::DownloadFilesTask(std::string url, std::vector<DownloadAndSave> files, int64_t total,
                                             std::function<void(double)> loadingPercent,
                                             std::function<void(const std::string&)> currentFile,
                                             std::function<void(const std::string&)> kbpsText,
                                             std::function<void()> fail, std::shared_ptr<DownloadResult> result) {
  if (loadingPercent) loadingPercent(0);
  if (kbpsText) kbpsText("0 kBps");
  int64_t running = 0;
  for (const DownloadAndSave& file : files) {
    // An entry without an address is passed over and does not count as a failure.
    if (file.url.empty()) continue;
    std::optional<std::string> name = NameOf(file);
    std::optional<std::filesystem::path> folder =
        _context.files ? _context.files->ResolvePath(file.saveOnPath, file.isTemporary) : std::nullopt;
    if (!name || !folder) {
      result->failed = true;
      result->error = "a file of the batch has no usable name or folder";
      if (fail) fail();
      co_return;
    }
    if (currentFile) currentFile(*name);
    std::filesystem::path target = *folder / *name;
    std::error_code ec;
    // A file already in place is not fetched or compared; its size goes into the sum, so after 300
    // bytes found on disk the next download starts its progress at 300.
    if (std::filesystem::is_regular_file(target, ec)) {
      running += static_cast<int64_t>(std::filesystem::file_size(target, ec));
      continue;
    }
    bool failed = false;
    FileDownloadCallbacks cb;
    // These callbacks refer to locals of this loop pass, which is valid because the download is
    // awaited before the pass ends.
    cb.failToDownload = [&failed](bool f) { failed = f; };
    cb.bytesDownloaded = [&running](int64_t n) { running += n; };
    cb.loadingPercent = loadingPercent;
    cb.kbpsText = kbpsText;
    cb.fail = fail;
    // A separate result for each file; its error is copied to the result of the batch only on
    // failure.
    auto step = std::make_shared<DownloadResult>();
    co_await DownloadFileTask(url + file.url, folder->string(), *name, cb, running, total, file.size, file.encode,
                              file.maxBytes > 0 ? file.maxBytes : DownloadLimit(), step);
    // The callback fail is not called here, because DownloadFileTask has already done so through
    // cb.fail.
    if (failed || step->failed) {
      result->failed = true;
      result->error = step->error;
      co_return;
    }
  }
}

DownloadJob DownloadAndSaveTasks::DownloadTextureWithoutFeedback(DownloadAndSave file, std::function<void()> fail,
                                                                 std::function<void(const platform::media::Bytes&)> done,
                                                                 int currentTry, Handle<Component> owner) {
  DownloadJob job;
  job.task = TextureTask(std::move(file), std::move(fail), std::move(done), currentTry, owner, job.result);
  return job;
}

// Makes one attempt to fetch a picture and store it under its name. A further attempt is a new job
// in the queue, not a loop in this coroutine.
Task DownloadAndSaveTasks::TextureTask(DownloadAndSave file, std::function<void()> fail,
                                       std::function<void(const platform::media::Bytes&)> onDownloaded, int currentTry,
                                       Handle<Component> owner, std::shared_ptr<DownloadResult> result) {
  std::optional<std::string> name = NameOf(file);
  std::optional<std::filesystem::path> folder =
      _context.files ? _context.files->ResolvePath(file.saveOnPath, file.isTemporary) : std::nullopt;
  if (file.url.empty() || !name || !folder) {
    result->failed = true;
    // Without an address, a name or a folder another try would end the same way, so fail is called
    // at once and nothing is queued.
    result->error = "nothing to download";
    if (fail) fail();
    co_return;
  }
  auto state = std::make_shared<TransferState>();
  HttpRequest get;
  get.maxBodyBytes = PictureLimit();
  get.url = file.url;
  get.timeoutSeconds = TEXTURE_TIMEOUT_SECONDS;
  co_await RunTransfer(_context.http, _context.time, std::move(get), state, STALL_SECONDS, {});
  const auto& body = state->response.body;
  // An error page or anything else that is not the picture it claims to be is never cached.
  const bool picture = platform::media::ImageCodec::IsImage(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  if (state->response.ok && !picture) Log::Warning("downloaded image " + *name + " is not a picture; not stored");
  if (state->response.ok && picture) {
    auto written = WriteWhole(*folder / *name, state->response.body);
    if (written.ok()) {
      // Called only after the file has been written, with the bytes exactly as received and not
      // decoded.
      if (onDownloaded) onDownloaded(platform::media::Bytes(state->response.body.begin(), state->response.body.end()));
      co_return;
    }
  }
  // Reached by a failed transfer, by a body that is not a picture and by a failed write; all three
  // are tried again.
  Log::Warning("FAIL TO DOWNLOAD IMAGE " + *name + " ON TRY: " + std::to_string(currentTry));
  // Describes this attempt only. A queued retry has a result of its own, so the final outcome is
  // known through the callbacks.
  result->failed = true;
  result->error = state->response.ok ? (picture ? "unwritable image" : "not a picture") : state->response.error;
  // Counting from 0, the tries are 0, 1 and 2. Returning after queueing keeps fail for the last
  // try; without a queue it is called after the first.
  if (currentTry < 2 && _context.queue) {
    _context.queue->Add(DownloadTextureWithoutFeedback(file, fail, onDownloaded, currentTry + 1, owner), "", {}, owner);
    co_return;
  }
  if (fail) fail();
}

DownloadJob DownloadAndSaveTasks::LoadAudio(std::string directory, std::string filename, bool onlineRead,
                                            std::function<void(platform::media::AudioClipHandle)> onFinish,
                                            bool isTemporary, std::string linkStart) {
  DownloadJob job;
  job.task = AudioTask(std::move(directory), std::move(filename), onlineRead, std::move(onFinish), isTemporary,
                       std::move(linkStart), job.result);
  return job;
}

// Gets the bytes from the server or the disk, depending on onlineRead, and then decodes both the
// same way. On failure onFinish is not called; only the result and the log tell of it.
Task DownloadAndSaveTasks::AudioTask(std::string directory, std::string filename, bool onlineRead,
                                     std::function<void(platform::media::AudioClipHandle)> onFinish, bool isTemporary,
                                     std::string linkStart, std::shared_ptr<DownloadResult> result) {
  std::optional<std::filesystem::path> folder =
      _context.files ? _context.files->ResolvePath(directory, isTemporary) : std::nullopt;
  // If the folder or name is unusable, both branches are skipped, the bytes stay empty and the
  // common failure branch below reports it.
  bool usable = folder && Quillon::StoragePath::IsSafeName(filename);
  std::string bytes;
  if (usable && onlineRead) {
    auto state = std::make_shared<TransferState>();
    HttpRequest get;
    get.maxBodyBytes = ClipLimit();
    // The parts are joined without separators, so directory must bring its own closing "/": "snd/"
    // and "a.ogg" give "snd/a.ogg".
    get.url = linkStart + directory + filename;
    get.timeoutSeconds = AUDIO_TIMEOUT_SECONDS;
    co_await RunTransfer(_context.http, _context.time, std::move(get), state, STALL_SECONDS, {});
    if (state->response.ok) bytes = std::move(state->response.body);
  } else if (usable) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(*folder / filename, ec);
    // The size is checked before reading, so a file above the limit is not loaded into memory. The
    // error code comes first because file_size returns the largest possible number when it fails.
    if (!ec && size <= static_cast<std::uintmax_t>(ClipLimit())) {
      std::ifstream in(*folder / filename, std::ios::binary);
      if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  auto clip = bytes.empty() ? platform::media::AudioClipResult{}
                            : platform::media::OggVorbisDecoder::Decode(platform::media::Bytes(bytes.begin(), bytes.end()),
                                                                        _context.budget);
  // Empty input never reaches the decoder; testing it first makes the placeholder result
  // irrelevant.
  if (bytes.empty() || !clip.ok()) {
    Log::Warning("FAIL TO DOWNLOAD AUDIO " + filename);
    result->failed = true;
    result->error = "audio not received or not decodable";
    co_return;
  }
  clip.clip->SetName(filename);
  if (onFinish) onFinish(clip.clip);
  // Stored only after decoding has succeeded, so a body that is not audio does not end up on disk.
  // The clip has been delivered by then, and a failed write does not change the result.
  if (onlineRead) WriteWhole(*folder / filename, bytes);
  Log::Info("Audio downloaded: " + filename);
}

DownloadJob DownloadAndSaveTasks::ReadImageOnline(
    std::string url, std::function<void(platform::media::TextureHandle, platform::media::Bytes)> onImage) {
  DownloadJob job;
  job.task = ImageTask(std::move(url), std::move(onImage), job.result);
  return job;
}

// Fetches and decodes a picture without writing it to disk. When set, onImage is called exactly
// once if the task runs to its end, in success and in failure.
Task DownloadAndSaveTasks::ImageTask(std::string url,
                                     std::function<void(platform::media::TextureHandle, platform::media::Bytes)> onImage,
                                     std::shared_ptr<DownloadResult> result) {
  auto state = std::make_shared<TransferState>();
  HttpRequest get;
  get.maxBodyBytes = PictureLimit();
  get.url = std::move(url);
  co_await RunTransfer(_context.http, _context.time, std::move(get), state, STALL_SECONDS, {});
  if (state->response.ok) {
    platform::media::Bytes bytes(state->response.body.begin(), state->response.body.end());
    auto texture = platform::media::ImageCodec::DecodeTexture(bytes, platform::media::TextureWrapMode::Clamp,
                                                              {.budget = _context.budget});
    if (texture.ok()) {
      // The bytes are moved only now, because decoding still had to read them; the receiver gets
      // the original file content next to the texture.
      if (onImage) onImage(texture.texture, std::move(bytes));
      co_return;
    }
  }
  result->failed = true;
  result->error = state->response.ok ? "image does not decode" : state->response.error;
  // An empty texture handle and empty bytes are the sign of failure, for a failed transfer as well
  // as for a picture that does not decode.
  if (onImage) onImage({}, {});
}

}  // namespace varko
