/*
 * Finds the menu's parts and wires its buttons in OnInit, then matches them to the sign-in state
 * in OnOpened. Both go through the controller for anything outside the view.
 */
#include "core/ui/MenuView.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/ui/InterfaceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varko {

void MenuView::OnInit() {
  _profileCell = FindChildObject("ButtonsContainer/ProfileMenuCell");
  _favoriteCell = FindChildObject("ButtonsContainer/FavoriteMenuCell");
  _buttonsContainerRect = FindChildObject("ButtonsContainer");
  _closeButton = FindChild<Button>("CloseButton");
  _exitButton = FindChild<Button>("ExitButton");
  auto self = handleAs<MenuView>();
  // The listener keeps a handle, so a click after the view is gone does nothing.
  if (_closeButton) _closeButton->onClick.AddListener([self] {
      if (auto* v = self.Get()) v->controller()->Close();
    });
  if (_exitButton) _exitButton->onClick.AddListener([self] {
      if (auto* v = self.Get()) v->controller()->SignOut();
    });
  if (Text* version = FindChild<Text>("VersionText")) version->SetPlainText(controller()->AppVersion());
}

void MenuView::OnOpened() {
  // Reopened on top of itself through the history: leave it at once.
  if (interfaceManager()->GetPreviousInterface() == MenuController::SCREEN) interfaceManager()->SetPreviousInterface();
  // Read again at each opening, because the user may have signed in or out since the last one.
  // Parts not found in OnInit are null and skipped.
  const bool signedIn = controller()->SignedIn();
  if (_exitButton) _exitButton->object().SetActive(signedIn);
  if (_profileCell) _profileCell->SetActive(signedIn);
  if (_favoriteCell) _favoriteCell->SetActive(signedIn);
}

}  // namespace varko
