#pragma once

#include <functional>
#include <string>

#include "core/model/ServerEnums.h"
#include "core/ui/ControllerBase.h"
#include "platform/runtime/Component.h"

namespace varko {

class AppManager;
class Button;
struct AccountsContract;
class InterfaceManager;
class LocalizationManager;
class Localize;

class BottomBar;

// What the bar's buttons do: open a screen, enter the selling flow, the user's panel, the
// click-to-chat contact; and what the bar shows of the user.
class BottomBarController : public Controller<BottomBar> {
 public:
  struct UserStatus {
    bool signedIn = false;
    bool changesMode = false;
    DatabaseModel::UserMode mode{};
  };
  void OpenHome();
  void OpenSearch();
  void Sell();
  void OpenUserPanel();
  void Contact();
  UserStatus Status() const;
  // The click-to-chat address that the contact button opens.
  std::string ContactAddress() const;
  BottomBarController* controller();

 private:
  AccountsContract* Accounts() const;
  void Open(const std::string& screen);
};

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
  std::string ContactAddress();
  BottomBarController* controller();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Wire(Button* button, std::function<void()> action);
  // Shows each label's key again from the table in use (the login label is CheckUserStatus's).
  void RefreshLabels();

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
};

}  // namespace varko
