#pragma once

#include <string>

#include "core/ui/MenuController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;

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

}  // namespace varko
