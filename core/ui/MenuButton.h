#pragma once

#include "platform/runtime/Component.h"

namespace varko {

class Button;

// Opens the side menu.
class MenuButton : public Component {
 protected:
  void Awake() override;

 private:
  Button* _menuButton = nullptr;
};

}  // namespace varko
