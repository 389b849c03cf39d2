#include "platform/net/HttpClient.h"

#include "platform/net/CurlGlobal.h"
#include "platform/net/CurlTransfer.h"

#include <algorithm>

namespace platform::net {

namespace {

// Idle handles kept; more transfers than this at once make new handles.
constexpr size_t MAX_IDLE_HANDLES = 8;

}  // namespace

HttpClient::HttpClient(HttpClientConfig config) : _config(std::move(config)) {
  EnsureCurlGlobal();
  _multi.reset(curl_multi_init());
}

HttpClient::~HttpClient() {
  for (auto& [id, pending] : _pending) {
    if (pending.started) curl_multi_remove_handle(_multi.get(), pending.transfer->Handle());
  }
}

RequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
  RequestId id = _nextId++;
  Pending pending;
  CurlEasy reuse;
  if (!_idle.empty()) {
    reuse = std::move(_idle.back());
    _idle.pop_back();
  }
  pending.transfer = std::make_unique<CurlTransfer>(std::move(request), _config, std::move(reuse));
  pending.callback = std::move(callback);
  if (_multi && pending.transfer->Setup()) {
    curl_easy_setopt(pending.transfer->Handle(), CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
    pending.started = curl_multi_add_handle(_multi.get(), pending.transfer->Handle()) == CURLM_OK;
  }
  bool started = pending.started;
  _pending.emplace(id, std::move(pending));
  if (started) Perform();
  return id;
}

void HttpClient::Recycle(CurlTransfer& transfer) {
  CurlEasy handle = transfer.ReleaseHandle();
  if (handle && _idle.size() < MAX_IDLE_HANDLES) _idle.push_back(std::move(handle));
}

void HttpClient::Perform() {
  if (_performing || !_multi) return;
  _performing = true;
  int running = 0;
  curl_multi_perform(_multi.get(), &running);
  _performing = false;
}

void HttpClient::Poll() {
  if (_performing || _polling) return;
  _polling = true;
  Perform();

  std::vector<Completed> done;
  // Requests that could not start finished when they were sent.
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (!it->second.started) {
      done.push_back({it->first, std::move(it->second.callback), it->second.transfer->SetupFailure()});
      Recycle(*it->second.transfer);
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* privateData = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
    auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData));
    CURLcode code = message->data.result;
    curl_multi_remove_handle(_multi.get(), message->easy_handle);
    auto it = _pending.find(id);
    if (it == _pending.end()) continue;
    if (!it->second.cancelled) {
      done.push_back({id, std::move(it->second.callback), it->second.transfer->Finish(code)});
    }
    Recycle(*it->second.transfer);
    _pending.erase(it);
  }

  // A callback may cancel a request that finished in this same poll; it is then skipped.
  _delivering = std::move(done);
  for (size_t i = 0; i < _delivering.size(); ++i) {
    if (!_delivering[i].callback) continue;
    HttpCallback callback = std::move(_delivering[i].callback);
    HttpResponse response = std::move(_delivering[i].response);
    callback(std::move(response));
  }
  _delivering.clear();
  _polling = false;
}

bool HttpClient::Cancel(RequestId id) {
  for (Completed& completed : _delivering) {
    if (completed.id == id && completed.callback) {
      completed.callback = nullptr;
      return true;
    }
  }
  auto it = _pending.find(id);
  if (it == _pending.end() || it->second.cancelled) return false;
  if (_performing) {
    // Inside libcurl (a progress callback): abort on its next progress call, drop at completion.
    it->second.cancelled = true;
    it->second.transfer->Abort();
    return true;
  }
  if (it->second.started) curl_multi_remove_handle(_multi.get(), it->second.transfer->Handle());
  Recycle(*it->second.transfer);
  _pending.erase(it);
  return true;
}

size_t HttpClient::InFlight() const {
  size_t count = 0;
  for (const auto& [id, pending] : _pending) count += pending.cancelled ? 0 : 1;
  for (const Completed& completed : _delivering) count += completed.callback ? 1 : 0;
  return count;
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
  if (!_multi || _performing) return;
  bool waitable = std::any_of(_pending.begin(), _pending.end(),
                              [](const auto& entry) { return entry.second.started; });
  if (!waitable) return;
  curl_multi_poll(_multi.get(), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace platform::net
