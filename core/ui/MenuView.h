#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class MenuView;

// What the side menu asks of the app: who is signed in, sign-out, the version, going back.
class MenuController : public Controller<MenuView> {
 public:
  bool SignedIn();
  void SignOut();
  std::string AppVersion();
  void Close();
};

// The side menu (screen "Menu"): entries that open screens, the application version and sign-out;
// the profile and favourites entries and sign-out show only for a signed-in user.
class MenuView : public View<MenuController> {
 public:
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override {}

 private:
  Object* _profileCell = nullptr;
  Object* _favoriteCell = nullptr;
  Object* _buttonsContainerRect = nullptr;
  Button* _closeButton = nullptr;
  Button* _exitButton = nullptr;
};

// Opens the side menu.
class MenuButton : public Component {
 protected:
  void Awake() override;

 private:
  Button* _menuButton = nullptr;
};

}  // namespace varko
