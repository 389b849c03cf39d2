/*
 * Tells whether the network is usable in two ways. CheckStatus asks the device and then pings,
 * holding the calling thread, while HasConnection sends a GET and reports later through a
 * callback. Both rely on the addresses Awake reads from the configuration.
 */
#include "core/net/InternetManager.h"

#include "core/app/AppManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void InternetManager::Awake() {
  const Config& c = AppContext::Of(runtime()).config;
  pingAddress = c.GetString("net.pingAddress");
  urlTest = c.GetString("net.statusPage");
}

InternetManager::InternetStatus InternetManager::CheckStatus() {
  DeviceServices& device = runtime().device();
  if (!device.IsNetworkReachable()) return InternetStatus::NotAvailable;
  return device.Ping(pingAddress, PING_WAIT_MILLISECONDS) ? InternetStatus::Available : InternetStatus::NotAvailable;
}

void InternetManager::HasConnection(Runtime& runtime, std::function<void(bool)> feedbackConnection) {
  AppManager* app = AppManager::GetInstance(runtime);
  platform::net::HttpClient* http = AppContext::Of(runtime).services.http;
  if (app == nullptr || http == nullptr) {
    if (feedbackConnection) feedbackConnection(false);
    return;
  }
  InternetManager* manager = app->GetInternetManager();
  platform::net::HttpRequest request;
  request.url = manager->urlTest;
  request.timeoutSeconds = STATUS_PAGE_TIMEOUT_SECONDS;
  // The callback holds a handle, not the manager itself: if the manager is gone when the reply
  // arrives, the reply is dropped and the feedback never runs. Only the error text decides the
  // answer; the HTTP status is not looked at.
  http->Send(std::move(request), [life = manager->handle(), feedback = std::move(feedbackConnection)](
                                     platform::net::HttpResponse response) {
    if (!life.Get() || !feedback) return;
    feedback(response.error.empty());
  });
}

}  // namespace varko
