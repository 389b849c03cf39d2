/*
 * Shows that the password was changed and offers one way on, through the controller to "Login".
 * The Android back button is blocked from OnOpened to OnClosed.
 */
#include "accounts/screens/RegisteredPasswordView.h"

#include <memory>
#include <optional>

#include "accounts/AccountManager.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;

void RegisteredPasswordView::OnInit() {
  if (auto* enter = FindChild<Button>("Content/EnterButton"))
    enter->onClick.AddListener([self = handleAs<RegisteredPasswordView>()] {
      // The listener holds a handle instead of a bare pointer, so a click after the view has gone
      // does nothing.
      if (RegisteredPasswordView* v = self.Get()) v->controller()->GoToSignIn();
    });
}

void RegisteredPasswordView::OnOpened() {
  interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::DontBackAndroidButton;
}

// Must undo what OnOpened set, because the navigator and its setting outlive this screen.
void RegisteredPasswordView::OnClosed() { interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::Free; }

}  // namespace varko
