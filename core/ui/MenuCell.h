#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class Button;
class InterfaceManager;
class Localize;

// One entry of the side menu: its title and the screen it opens, set on the scene. An entry
// that needs a signed-in user sends a signed-out one to the sign-in screen instead.
class MenuCell : public Component {
 public:
  std::string titleKey;
  std::string interfaceName;
  bool needUser = false;
  bool saveOnHistoric = true;

  void Load(const SceneValues& values) override;
  void Select();

  Button* selectButton = nullptr;

 protected:
  void Awake() override;

 private:
  Localize* _titleLocalize = nullptr;
  InterfaceManager* _interfaceManager = nullptr;
};

}  // namespace varko
