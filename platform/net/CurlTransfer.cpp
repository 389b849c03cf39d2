#include "platform/net/CurlTransfer.h"

#include "platform/net/CurlGlobal.h"
#include "platform/net/HttpStatus.h"
#include "platform/runtime/Log.h"

#include <strings.h>

#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform::net {

namespace {

long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
      return true;
    }
  }
  return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The scheme and host of an address, for log lines that must not carry its path or query.
std::string Origin(std::string_view url) {
  size_t scheme = url.find("://");
  size_t end = scheme == std::string_view::npos ? 0 : url.find_first_of("/?#", scheme + 3);
  return std::string(url.substr(0, std::min(end, url.size())));
}

// Loopback names never go through a proxy from the environment; its own exceptions still apply.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      list.append(",").append(value);
      break;
    }
  }
  return list;
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, const HttpClientConfig& config, CurlEasy reuse)
    : _request(std::move(request)), _config(config), _easy(std::move(reuse)) {
  if (_request.maxBodyBytes <= 0) _request.maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
}

bool CurlTransfer::AddHeader(const std::string& line) {
  curl_slist* list = curl_slist_append(_headers.get(), line.c_str());
  if (list == nullptr) return false;
  _headers.release();
  _headers.reset(list);
  return true;
}

bool CurlTransfer::Setup() {
  EnsureCurlGlobal();
  if (!StartsWithNoCase(_request.url, "https://")) {
    _setupError = "Refused a plain or unknown address: " + Origin(_request.url) + " (only https is opened)";
    return false;
  }
  if (_easy) {
    curl_easy_reset(_easy.get());
  } else {
    _easy.reset(curl_easy_init());
  }
  if (!_easy) {
    _setupError = "Could not create a transfer";
    return false;
  }
  CURL* h = _easy.get();
  bool ok = true;
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };

  set(curl_easy_setopt(h, CURLOPT_URL, _request.url.c_str()));
  set(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(h, CURLOPT_NOPROXY, NoProxyList().c_str()));
  set(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.maxBodyBytes)));
  set(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, _errorBuffer));
  set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L));
  if (!_config.caFile.empty()) set(curl_easy_setopt(h, CURLOPT_CAINFO, _config.caFile.c_str()));
  set(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody));
  set(curl_easy_setopt(h, CURLOPT_WRITEDATA, this));
  set(curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader));
  set(curl_easy_setopt(h, CURLOPT_HEADERDATA, this));
  set(curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L));
  set(curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress));
  set(curl_easy_setopt(h, CURLOPT_XFERINFODATA, this));

  if (_request.timeoutSeconds > 0) {
    set(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Milliseconds(_request.timeoutSeconds)));
  }
  if (_request.connectTimeoutSeconds > 0) {
    set(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                         Milliseconds(_request.connectTimeoutSeconds)));
  }
  if (_request.lowSpeedBytesPerSecond > 0 && _request.lowSpeedSeconds > 0) {
    set(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, _request.lowSpeedBytesPerSecond));
    set(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, _request.lowSpeedSeconds));
  }

  bool sendsBody = _request.method == HttpMethod::Post || _request.method == HttpMethod::Put;
  switch (_request.method) {
    case HttpMethod::Get: set(curl_easy_setopt(h, CURLOPT_HTTPGET, 1L)); break;
    case HttpMethod::Head: set(curl_easy_setopt(h, CURLOPT_NOBODY, 1L)); break;
    case HttpMethod::Post: break;
    case HttpMethod::Put: set(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT")); break;
  }
  if (sendsBody && _request.form) {
    _mime.reset(curl_mime_init(h));
    if (!_mime) ok = false;
    for (const FormField& field : *_request.form) {
      if (!ok) break;
      curl_mimepart* part = curl_mime_addpart(_mime.get());
      if (part == nullptr) {
        ok = false;
        break;
      }
      set(curl_mime_name(part, field.name.c_str()));
      set(curl_mime_data(part, field.value.data(), field.value.size()));
    }
    if (ok) set(curl_easy_setopt(h, CURLOPT_MIMEPOST, _mime.get()));
  } else if (sendsBody) {
    if (!_request.bodyFile.empty()) {
      _bodyFile.reset(std::fopen(_request.bodyFile.c_str(), "rb"));
      if (!_bodyFile || _request.bodyFileSize < 0) {
        _setupError = "Cannot read the file to send";
        return false;
      }
      // The body is read from the file as libcurl sends it; a retry on a fresh connection seeks
      // back to its start.
      set(curl_easy_setopt(h, CURLOPT_POST, 1L));
      set(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.bodyFileSize)));
      set(curl_easy_setopt(h, CURLOPT_READFUNCTION, &CurlTransfer::OnRead));
      set(curl_easy_setopt(h, CURLOPT_READDATA, this));
      set(curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, &CurlTransfer::OnSeek));
      set(curl_easy_setopt(h, CURLOPT_SEEKDATA, this));
    } else {
      set(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(_request.body.size())));
      // The body stays in this transfer until it ends: libcurl reads it in place, uncopied.
      set(curl_easy_setopt(h, CURLOPT_POSTFIELDS, _request.body.data()));
    }
    if (!_request.contentType.empty()) {
      ok = ok && AddHeader("Content-Type: " + _request.contentType);
    } else if (!HasHeader(_request.headers, "Content-Type")) {
      // A raw body has no form encoding: drop libcurl's default content type.
      ok = ok && AddHeader("Content-Type:");
    }
  }
  if (sendsBody) ok = ok && AddHeader("Expect:");
  for (const auto& [name, value] : _request.headers) {
    ok = ok && AddHeader(value.empty() ? name + ";" : name + ": " + value);
  }
  if (_headers) set(curl_easy_setopt(h, CURLOPT_HTTPHEADER, _headers.get()));

  if (!ok) _setupError = "Could not configure the request for " + _request.url;
  return ok;
}

bool CurlTransfer::TakeBody(const char* data, size_t bytes) {
  _bodyBytes += static_cast<int64_t>(bytes);
  if (_bodyBytes > _request.maxBodyBytes) {
    _tooLarge = true;
    return false;
  }
  if (_request.onBody) return _request.onBody(std::string_view(data, bytes));
  if (_request.wantBytes) _response.body.append(data, bytes);
  return true;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  size_t bytes = size * count;
  // A short count makes libcurl end the transfer with a write error.
  return static_cast<CurlTransfer*>(self)->TakeBody(data, bytes) ? bytes : 0;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  size_t bytes = size * count;
  std::string_view line(data, bytes);
  // Each response of the exchange (interim ones included) starts with its status line; the last
  // one seen is the final response's.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    transfer->_response.statusLine = std::string(line);
  } else if (StartsWithNoCase(line, "content-length:")) {
    // An announced body past the limit ends the transfer before any of it arrives.
    std::string value(line.substr(15));
    char* end = nullptr;
    long long announced = std::strtoll(value.c_str(), &end, 10);
    if (end != value.c_str() && announced > transfer->_request.maxBodyBytes) {
      transfer->_tooLarge = true;
      return 0;
    }
  }
  return bytes;
}

bool CurlTransfer::ShouldAbort() const {
  return _aborted || (_cancelFlag != nullptr && _cancelFlag->load());
}

size_t CurlTransfer::OnRead(char* buffer, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const int64_t left = transfer->_request.bodyFileSize - transfer->_bodySent;
  const size_t wanted = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(size * count)));
  if (wanted == 0) return 0;
  const size_t got = std::fread(buffer, 1, wanted, transfer->_bodyFile.get());
  if (got == 0) {
    // Cut or unreadable since its size was taken: the declared body can no longer be sent.
    transfer->_bodyFileShort = true;
    return CURL_READFUNC_ABORT;
  }
  transfer->_bodySent += static_cast<int64_t>(got);
  return got;
}

int CurlTransfer::OnSeek(void* self, curl_off_t offset, int origin) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (origin != SEEK_SET || offset < 0 || fseeko(transfer->_bodyFile.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
    return CURL_SEEKFUNC_CANTSEEK;
  transfer->_bodySent = offset;
  return CURL_SEEKFUNC_OK;
}

int CurlTransfer::OnProgress(void* self, curl_off_t downTotal, curl_off_t down,
                             curl_off_t upTotal, curl_off_t up) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  if (transfer->ShouldAbort()) return 1;
  if (transfer->_request.onProgress) {
    transfer->_request.onProgress(HttpProgress{down, downTotal, up, upTotal});
  }
  return transfer->ShouldAbort() ? 1 : 0;
}

std::string CurlTransfer::ErrorText(CURLcode code) const {
  switch (code) {
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Could not resolve host";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_ABORTED_BY_CALLBACK: return "Request cancelled";
    default: break;
  }
  if (_errorBuffer[0] != '\0') return _errorBuffer;
  return curl_easy_strerror(code);
}

// The kind of a TLS failure for the log (the reply's error text stays the library's own); null for
// a failure that is not one of TLS.
const char* CurlTransfer::TlsFailureKind(CURLcode code) const {
  if (code != CURLE_PEER_FAILED_VERIFICATION && code != CURLE_SSL_CONNECT_ERROR && code != CURLE_SSL_CERTPROBLEM &&
      code != CURLE_SSL_CACERT_BADFILE) {
    return nullptr;
  }
  if (code == CURLE_SSL_CACERT_BADFILE) return "unreadable CA file";
  long verify = X509_V_OK;
  curl_easy_getinfo(_easy.get(), CURLINFO_SSL_VERIFYRESULT, &verify);
  switch (verify) {
    case X509_V_ERR_CERT_HAS_EXPIRED: return "certificate expired";
    case X509_V_ERR_CERT_NOT_YET_VALID: return "certificate not yet valid";
    case X509_V_ERR_HOSTNAME_MISMATCH: return "wrong host";
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return "unknown CA";
    case X509_V_ERR_CERT_REVOKED: return "certificate revoked";
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED:
      // The chain verified: curl's own check of the name is what refused it.
      return code == CURLE_PEER_FAILED_VERIFICATION ? "wrong host" : "handshake failed";
    default: return "certificate refused";
  }
}

HttpResponse CurlTransfer::Finish(CURLcode code) {
  HttpResponse response = std::move(_response);
  CURL* h = _easy.get();
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  curl_off_t downloaded = 0;
  if (curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &downloaded) == CURLE_OK) {
    response.bytesDownloaded = downloaded;
  }
  curl_off_t length = -1;
  if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
    response.contentLength = length;
  }
  for (curl_header* header = curl_easy_nextheader(h, CURLH_HEADER, -1, nullptr); header != nullptr;
       header = curl_easy_nextheader(h, CURLH_HEADER, -1, header)) {
    response.headers.emplace_back(header->name, header->value);
  }
  if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.ok = false;
    response.tooLarge = true;
    response.body.clear();
    response.error = "Reply larger than " + std::to_string(_request.maxBodyBytes) + " bytes";
  } else if (_bodyFileShort) {
    response.ok = false;
    response.error = "The file to send changed while it was sent";
  } else if (code != CURLE_OK) {
    response.ok = false;
    response.error = ErrorText(ShouldAbort() ? CURLE_ABORTED_BY_CALLBACK : code);
    if (const char* kind = TlsFailureKind(code)) {
      varko::Log::Warning("TLS failure with " + Origin(_request.url) + ": " + kind);
    }
  } else if (response.status >= 400) {
    response.ok = false;
    response.error = HttpStatusErrorText(response.status, response.statusLine);
  } else {
    response.ok = true;
  }
  return response;
}

HttpResponse CurlTransfer::SetupFailure() const {
  HttpResponse response;
  response.error = _setupError;
  return response;
}

}  // namespace platform::net
