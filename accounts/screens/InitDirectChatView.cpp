/*
 * Ties the button to the controller's Done through a handle, so a click after the view is gone
 * does nothing.
 */
#include "accounts/screens/InitDirectChatView.h"

#include "platform/ui/Button.h"

namespace varko {

void InitDirectChatView::OnInit() {
  Handle<InitDirectChatView> self = handleAs<InitDirectChatView>();
  if (auto* button = FindChild<Button>("Content/Button")) {
    button->onClick.AddListener([self] {
      if (InitDirectChatView* view = self.Get()) view->controller()->Done();
    });
  }
}

}  // namespace varko
