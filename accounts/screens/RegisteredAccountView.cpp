/*
 * Greets the new user by name and blocks the ways back into the finished sign-up. The top bar's
 * button is hidden once in OnInit, while the Android back button is blocked in OnOpened and
 * released in OnClosed.
 */
#include "accounts/screens/RegisteredAccountView.h"

#include "accounts/AccountManager.h"
#include "core/app/AppContext.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Toggle.h"

namespace varko {

using namespace account_screens;

void RegisteredAccountView::OnInit() {
  if (Object* back = FindChildObject("TopBar/BackButton")) back->SetActive(false);
  OnClick(*this, "Content/EnterButton", &RegisteredAccountView::Enter);
}

void RegisteredAccountView::OnOpened() {
  const std::string name = controller()->UserName();
  SetLabel(FindChild<Text>("Content/TitleText"),
           Format(localizationManager()->GetValue("register-finished-message"), name));
  interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::DontBackAndroidButton;
}

// The setting sits on the shared navigator, so without this line the Android back button would
// stay blocked on later screens.
void RegisteredAccountView::OnClosed() { interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::Free; }

void RegisteredAccountView::Enter() { controller()->Enter(); }

}  // namespace varko
