/*
 * Wires the sibling Button so that a click shows the menu screen and records it in the history;
 * the listener does nothing once this component or the app is gone.
 */
#include "core/ui/MenuButton.h"

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/MenuController.h"
#include "platform/ui/Button.h"

namespace varko {

void MenuButton::Awake() {
  _menuButton = GetComponent<Button>();
  if (_menuButton) _menuButton->onClick.AddListener([self = handleAs<MenuButton>()] {
      if (MenuButton* b = self.Get())
        if (AppManager* app = AppManager::GetInstance(b->runtime()))
          app->GetInterfaceManager()->SetInterface(MenuController::SCREEN, false, true);
    });
}

}  // namespace varko
