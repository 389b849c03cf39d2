#include "core/ui/BottomBar.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/net/UrlEscape.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneRead.h"

namespace varko {

namespace {

void Show(Object* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BottomBar::Load(const SceneValues& values) {
  homeOn = ReadBool(values, "homeOn", homeOn);
  searchOn = ReadBool(values, "searchOn", searchOn);
  chatOn = ReadBool(values, "chatOn", chatOn);
  announceOn = ReadBool(values, "announceOn", announceOn);
}

void BottomBar::Wire(Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void BottomBar::Awake() {
  Object& bar = object();
  auto button = [&bar](const char* path) {
    Object* o = bar.Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
  };
  _homeButton = button("HomeButton");
  _searchButton = button("SearchButton");
  _announceButton = button("AnnounceButton");
  _loginButton = button("LoginButton");
  _contactButton = button("ContactButton");
  _homeOffObject = bar.Find("HomeButton/ImageOff");
  _searchOffObject = bar.Find("SearchButton/ImageOff");
  _announceOffObject = bar.Find("AnnounceButton/ImageOff");
  _loginOffObject = bar.Find("LoginButton/ImageOff");
  _contactOffObject = bar.Find("ContactButton/ImageOff");
  _homeOnObject = bar.Find("HomeButton/ImageOn");
  _searchOnObject = bar.Find("SearchButton/ImageOn");
  _announceOnObject = bar.Find("AnnounceButton/ImageOn");
  _loginOnObject = bar.Find("LoginButton/ImageOn");
  if (Object* label = bar.Find("LoginButton/ImageOff/Text")) _loginOffText = label->GetComponent<Localize>();
  _deviceIconsRect = bar.Find("DeviceIcons");
  _studioModeIcon = bar.Find("DeviceIcons/StudioModeIcon");
  _outdoorModeIcon = bar.Find("DeviceIcons/OutdoorModeIcon");
  if (AppManager* app = AppManager::GetInstance(runtime())) {
    _app = app;
    _interfaceManager = app->GetInterfaceManager();
    _localizationManager = app->GetLocalizationManager();
  }

  auto self = handleAs<BottomBar>();
  Wire(_homeButton, [self] {
    if (auto* b = self.Get(); b && b->_interfaceManager) b->_interfaceManager->SetInterface("Home", false, true);
  });
  Wire(_searchButton, [self] {
    if (auto* b = self.Get(); b && b->_interfaceManager) b->_interfaceManager->SetInterface("Search", false, true);
  });
  Wire(_announceButton, [self] {
    if (auto* b = self.Get(); b && b->_app)
      if (auto* registration = b->_app->Get<RegistrationContract>()) registration->GoToVehicleRegister();
  });
  Wire(_loginButton, [self] {
    if (auto* b = self.Get(); b && b->_app)
      if (auto* accounts = b->_app->Get<AccountsContract>()) accounts->GoToUserPanel();
  });
  Wire(_contactButton, [self] {
    if (auto* b = self.Get()) AndroidUtils::OpenURL(b->runtime(), b->ContactAddress());
  });

  Show(_homeOnObject, homeOn);
  Show(_homeOffObject, !homeOn);
  Show(_searchOnObject, searchOn);
  Show(_searchOffObject, !searchOn);
  Show(_announceOnObject, announceOn);
  Show(_announceOffObject, !announceOn);
}

void BottomBar::OnEnable() { CheckUserStatus(); }

void BottomBar::CheckUserStatus() {
  AccountsContract* accounts = Accounts();
  Show(_studioModeIcon, false);
  Show(_outdoorModeIcon, false);
  std::string labelKey = "login";
  if (accounts && accounts->HasUser()) {
    if (accounts->UserChangesAppMode()) {
      const DatabaseModel::UserMode mode = accounts->CurrentUserMode();
      Show(_studioModeIcon, mode == DatabaseModel::UserMode::Studio);
      Show(_outdoorModeIcon, mode == DatabaseModel::UserMode::Normal);
    }
    labelKey = "profile";
  }
  if (_loginOffText) _loginOffText->SetText(labelKey);
}

AccountsContract* BottomBar::Accounts() const { return _app ? _app->Get<AccountsContract>() : nullptr; }

std::string BottomBar::ContactAddress() const {
  AccountsContract* accounts = Accounts();
  if (!_localizationManager) return "";
  std::string message = _localizationManager->GetValue("user-doubt-message");
  if (accounts && accounts->HasUser()) {
    message = _localizationManager->GetValue("logged-user-doubt-message");
    const std::string name = accounts->UserName();
    if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, name);
  }
  const std::string number = _localizationManager->GetValueByCountry("varko-whatsapp");
  return AppContext::Of(runtime()).config.GetString("clickToChatBaseUrl") + number + "?text=" +
         platform::net::UrlEscape(message);
}

}  // namespace varko
