#include "core/app/UpdateAppView.h"

#include "core/app/AppManager.h"
#include "core/ui/AndroidUtils.h"
#include "platform/ui/Button.h"

namespace varko {

std::string UpdateAppController::StoreAddress(const Config& config) {
  const std::string store = config.GetString("storeBaseUrl");
  const std::string app = config.GetString("appIdentifier");
  if (store.empty() || app.empty()) return "";
  return store + "/store/apps/details?id=" + app;
}

void UpdateAppController::OpenStore() {
  const std::string address = StoreAddress(AppContext::Of(runtime()).config);
  if (!address.empty()) AndroidUtils::OpenURL(runtime(), address);
}

void UpdateAppView::OnInit() {
  _updateButton = FindChild<Button>("Content/UpdateButton");
  if (!_updateButton) return;
  auto self = handleAs<UpdateAppView>();
  _updateButton->onClick.AddListener([self] {
    if (UpdateAppView* view = self.Get()) view->controller()->OpenStore();
  });
}

}  // namespace varko
