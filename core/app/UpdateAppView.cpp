/*
 * Connects the update button to the controller through a handle, so a click after the screen is
 * gone does nothing.
 */
#include "core/app/UpdateAppView.h"

#include "platform/ui/Button.h"

namespace varko {

void UpdateAppView::OnInit() {
  _updateButton = FindChild<Button>("Content/UpdateButton");
  if (!_updateButton) return;
  auto self = handleAs<UpdateAppView>();
  _updateButton->onClick.AddListener([self] {
    if (UpdateAppView* view = self.Get()) view->controller()->OpenStore();
  });
}

}  // namespace varko
