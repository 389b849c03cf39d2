#include "platform/net/BlockingHttpClient.h"

#include "platform/net/CurlGlobal.h"
#include "platform/net/CurlTransfer.h"

namespace platform::net {

namespace {

// How often a waiting transfer looks at its cancel flag.
constexpr int CANCEL_CHECK_MILLISECONDS = 50;

}  // namespace

BlockingHttpClient::BlockingHttpClient(HttpClientConfig config) : _config(std::move(config)) {
  EnsureCurlGlobal();
  _multi.reset(curl_multi_init());
}

HttpResponse BlockingHttpClient::Send(HttpRequest request, const std::atomic<bool>* cancel) {
  CurlTransfer transfer(std::move(request), _config, std::move(_idle));
  if (!_multi || !transfer.Setup()) {
    _idle = transfer.ReleaseHandle();
    return transfer.SetupFailure();
  }
  transfer.SetCancelFlag(cancel);
  CURLM* multi = _multi.get();
  if (curl_multi_add_handle(multi, transfer.Handle()) != CURLM_OK) {
    _idle = transfer.ReleaseHandle();
    return transfer.SetupFailure();
  }

  CURLcode result = CURLE_OK;
  bool finished = false;
  while (!finished) {
    if (cancel != nullptr && cancel->load()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.Handle()) {
        result = message->data.result;
        finished = true;
      }
    }
    if (!finished) curl_multi_poll(multi, nullptr, 0, CANCEL_CHECK_MILLISECONDS, nullptr);
  }
  curl_multi_remove_handle(multi, transfer.Handle());
  HttpResponse response = transfer.Finish(result);
  _idle = transfer.ReleaseHandle();
  return response;
}

}  // namespace platform::net
