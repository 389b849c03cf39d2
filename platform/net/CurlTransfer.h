#pragma once

#include "platform/net/CurlHandles.h"
#include "platform/net/HttpClientConfig.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

namespace platform::net {

// One request on its own libcurl easy handle: sets the handle up from an HttpRequest, gathers the
// reply, and turns the outcome into an HttpResponse with the layer's error texts. It is pinned in
// memory because libcurl keeps pointers to it.
class CurlTransfer {
 public:
  // reuse, when given, is an idle handle of an earlier transfer: it is reset and keeps its caches.
  CurlTransfer(HttpRequest request, const HttpClientConfig& config, CurlEasy reuse = {});
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // False when the handle could not be made or configured; SetupError() says why.
  bool Setup();
  const std::string& SetupError() const { return _setupError; }
  CURL* Handle() const { return _easy.get(); }
  // Gives up the handle for a later transfer (after Finish, or after a failed Setup).
  CurlEasy ReleaseHandle() { return std::move(_easy); }

  // Makes the next progress call abort the transfer.
  void Abort() { _aborted = true; }
  // The transfer also aborts once this flag reads true (it may be set from another thread).
  void SetCancelFlag(const std::atomic<bool>* flag) { _cancelFlag = flag; }

  // The response for a transfer that ended with the given libcurl code.
  HttpResponse Finish(CURLcode code);
  // The response for a transfer that could not start.
  HttpResponse SetupFailure() const;

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
  static int OnSeek(void* self, curl_off_t offset, int origin);
  static int OnProgress(void* self, curl_off_t downTotal, curl_off_t down, curl_off_t upTotal,
                        curl_off_t up);
  bool AddHeader(const std::string& line);
  bool TakeBody(const char* data, size_t bytes);
  bool ShouldAbort() const;
  std::string ErrorText(CURLcode code) const;
  const char* TlsFailureKind(CURLcode code) const;

  HttpRequest _request;
  HttpClientConfig _config;
  // The header list and form outlive the handle that points at them.
  CurlSlist _headers;
  CurlMime _mime;
  CurlEasy _easy;
  // The file a streamed body is read from, and how much of it has gone out.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> _bodyFile{nullptr, &std::fclose};
  int64_t _bodySent = 0;
  bool _bodyFileShort = false;
  HttpResponse _response;
  std::string _setupError;
  char _errorBuffer[CURL_ERROR_SIZE] = {};
  bool _aborted = false;
  bool _tooLarge = false;
  int64_t _bodyBytes = 0;
  const std::atomic<bool>* _cancelFlag = nullptr;
};

}  // namespace platform::net
