/*
 * Adds the two registration buttons on top of the shared section wiring, which the base OnInit
 * does first.
 */
#include "home/info/HowToSellView.h"

#include "platform/ui/Button.h"

namespace varko {

void HowToSellView::OnInit() {
  HowToPageView::OnInit();
  auto self = handleAs<HowToSellView>();
  for (const char* path : {"TopBar/AnnounceButton", "ScrollView/Viewport/Content/Fourth/ButtonContainer/AnnounceButton"}) {
    if (auto* button = FindChild<Button>(path)) {
      // A handle is captured instead of the raw view, so a late click finds nothing to call.
      button->onClick.AddListener([self] {
        if (HowToSellView* view = self.Get()) view->controller()->GoToVehicleRegister();
      });
    }
  }
}

}  // namespace varko
