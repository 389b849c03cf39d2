#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class AppManager;
class Button;
struct AccountsContract;
class InterfaceManager;
class LocalizationManager;
class Localize;

// The navigation bar of the main screens: home, search, announce (start a registration),
// sign-in or profile, and contact (a click-to-chat link with a prefilled question). For staff
// who may switch modes it shows whether the studio or the outdoor mode is active.
class BottomBar : public Component {
 public:
  // Which button this bar shows as selected; set on the scene.
  bool homeOn = false;
  bool searchOn = false;
  bool chatOn = false;
  bool announceOn = false;

  void Load(const SceneValues& values) override;
  // Refreshes the login label and the mode icons.
  void CheckUserStatus();
  // The click-to-chat address that the contact button opens.
  std::string ContactAddress() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Wire(Button* button, std::function<void()> action);
  AccountsContract* Accounts() const;

  Button* _homeButton = nullptr;
  Button* _searchButton = nullptr;
  Button* _announceButton = nullptr;
  Button* _loginButton = nullptr;
  Button* _contactButton = nullptr;
  Object* _homeOffObject = nullptr;
  Object* _searchOffObject = nullptr;
  Object* _announceOffObject = nullptr;
  Object* _loginOffObject = nullptr;
  Object* _contactOffObject = nullptr;
  Object* _homeOnObject = nullptr;
  Object* _searchOnObject = nullptr;
  Object* _announceOnObject = nullptr;
  Object* _loginOnObject = nullptr;
  Localize* _loginOffText = nullptr;
  Object* _deviceIconsRect = nullptr;
  Object* _studioModeIcon = nullptr;
  Object* _outdoorModeIcon = nullptr;
  AppManager* _app = nullptr;
  InterfaceManager* _interfaceManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
};

}  // namespace varko
