#include "home/HomeView.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/ui/InterfaceManager.h"

namespace varko {

bool HomeController::RunHeldAction() {
  AppManager* app = this->app();
  if (!app) return false;
  if (auto* links = app->Get<DeepLinksContract>(); links && links->CheckIfExecuteBranch()) return true;
  auto* notifications = app->Get<NotificationsContract>();
  return notifications && notifications->CheckHasNotification();
}

void HomeController::MarkAppInitialised() { AppContext::Of(runtime()).appWasInit = true; }

void HomeView::OnInit() {
  interfaceManager()->SetLoading(true, "", true);
  _ranHeldAction = controller()->RunHeldAction();
  controller()->MarkAppInitialised();
  if (_ranHeldAction) {
    // Something else may have arrived while the first action ran; the banner stays hidden.
    controller()->RunHeldAction();
    HideNotification();
  }
}

void HomeView::OnOpened() {
  if (_firstOpening) {
    _firstOpening = false;
    // The feed is not loaded yet, so nothing keeps the overlay up past the first opening.
    if (!_ranHeldAction) interfaceManager()->SetLoading(false, "", false);
    return;
  }
  interfaceManager()->SetLoading(false, "", false);
}

void HomeView::HideNotification() {
  if (Object* banner = FindChildObject("Notification")) banner->SetActive(false);
}

}  // namespace varko
