#include "core/ui/MenuView.h"

#include "core/app/AppManager.h"
#include "core/app/ManagerLinks.h"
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
  if (_closeButton) _closeButton->onClick.AddListener([self] {
      if (auto* v = self.Get()) v->interfaceManager()->SetPreviousInterface();
    });
  if (_exitButton) _exitButton->onClick.AddListener([] {
      if (auto& logout = ManagerLinks::Current().logout) logout(-1);
    });
  if (Text* version = FindChild<Text>("VersionText"))
    version->SetPlainText(AppManager::configuration().GetString("appVersion"));
}

void MenuView::OnOpened() {
  // Reopened on top of itself through the history: leave it at once.
  if (interfaceManager()->GetPreviousInterface() == "Menu") interfaceManager()->SetPreviousInterface();
  const bool signedIn = ManagerLinks::Current().HasUser();
  if (_exitButton) _exitButton->object().SetActive(signedIn);
  if (_profileCell) _profileCell->SetActive(signedIn);
  if (_favoriteCell) _favoriteCell->SetActive(signedIn);
}

void MenuButton::Awake() {
  _menuButton = GetComponent<Button>();
  if (_menuButton) _menuButton->onClick.AddListener([] {
      if (AppManager* app = AppManager::GetInstance()) app->GetInterfaceManager()->SetInterface("Menu", false, true);
    });
}

}  // namespace varko
