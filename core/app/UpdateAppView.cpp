#include "core/app/UpdateAppView.h"

#include "core/app/AppManager.h"
#include "core/ui/AndroidUtils.h"
#include "platform/ui/Button.h"

namespace varko {

std::string UpdateAppView::StoreAddress(const Config& config) {
  const std::string store = config.GetString("storeBaseUrl");
  const std::string app = config.GetString("appIdentifier");
  if (store.empty() || app.empty()) return "";
  return store + "/store/apps/details?id=" + app;
}

void UpdateAppView::OnInit() {
  _storeAddress = StoreAddress(AppContext::Of(runtime()).config);
  _updateButton = FindChild<Button>("Content/UpdateButton");
  if (!_updateButton) return;
  auto self = handleAs<UpdateAppView>();
  _updateButton->onClick.AddListener([self] {
    UpdateAppView* view = self.Get();
    if (view && !view->_storeAddress.empty()) AndroidUtils::OpenURL(view->runtime(), view->_storeAddress);
  });
}

}  // namespace varko
