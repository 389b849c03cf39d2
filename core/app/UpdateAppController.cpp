/*
 * Builds the store page's address from two configuration values and opens it; if either is empty,
 * the address is empty and OpenStore does nothing.
 */
#include "core/app/UpdateAppController.h"

#include "core/app/AppContext.h"
#include "core/app/UpdateAppView.h"
#include "core/ui/AndroidUtils.h"

namespace varko {

std::string UpdateAppController::StoreAddress(const Config& config) {
  const std::string store = config.GetString("storeBaseUrl");
  const std::string app = config.GetString("appIdentifier");
  if (store.empty() || app.empty()) return "";
  // The base is joined unchanged, so it should be configured without a trailing slash.
  return store + "/store/apps/details?id=" + app;
}

void UpdateAppController::OpenStore() {
  const std::string address = StoreAddress(AppContext::Of(runtime()).config);
  if (!address.empty()) AndroidUtils::OpenURL(runtime(), address);
}

}  // namespace varko
