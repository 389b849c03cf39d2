/*
 * Binds the bar's children by fixed paths, sends taps to BottomBarController and keeps the labels,
 * mode icons and login text in step with the language table and the user. Awake does the binding
 * and hooks up the events; OnEnable, a replaced table and the return from the background then lead
 * to CheckUserStatus. The view asks no contract itself: it draws from a UserStatus that the
 * controller fills afresh at each call. Taps end in a screen change, in another area's flow or in
 * an outward link.
 */
#include "core/ui/BottomBar.h"

#include <vector>

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/ContactLinks.h"
#include "core/ui/InterfaceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneRead.h"

namespace varko {

namespace {

// Accepts null, so a bar whose scene lacks an icon needs no test at the call.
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

// A bar without this button leaves the action unwired.
void BottomBar::Wire(Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void BottomBar::Awake() {
  Object& bar = object();
  // Gives null both when the child is missing and when it has no Button; Wire copes with either.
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
  // This label is held apart because its key depends on the user, not on the scene.
  if (Object* label = bar.Find("LoginButton/ImageOff/Text")) _loginOffText = label->GetComponent<Localize>();
  _deviceIconsRect = bar.Find("DeviceIcons");
  _studioModeIcon = bar.Find("DeviceIcons/StudioModeIcon");
  _outdoorModeIcon = bar.Find("DeviceIcons/OutdoorModeIcon");
  // The table event and the device belong to others and may call after the bar is gone, so the
  // callbacks hold a handle and do nothing once it gives null.
  auto self = handleAs<BottomBar>();
  // Every bar shows the table in use, when it is shown and when a newer table arrives, so the bars
  // of all screens read alike whenever each was first shown.
  if (AppManager* app = AppManager::GetInstance(runtime()))
    if (LocalizationManager* lm = app->GetLocalizationManager())
      lm->onTableReplaced.Add(self, [self] {
        if (BottomBar* b = self.Get()) {
          b->RefreshLabels();
          b->CheckUserStatus();
        }
      });
  // Turns a controller method into a click handler: act(&BottomBarController::Sell) gives a
  // closure that finds the bar, gets its controller and calls Sell on it. The controller is looked
  // up at the tap, so none has to exist yet.
  auto act = [self](void (BottomBarController::*action)()) {
    return [self, action] {
      if (BottomBar* b = self.Get()) (b->controller()->*action)();
    };
  };
  // Back from the background the user may have changed (signed out elsewhere, a new mode).
  runtime().device().OnApplicationPause([self](bool paused) {
    // Acts on the return only (paused is false) and for a bar in use; a hidden one catches up in
    // OnEnable.
    if (BottomBar* b = self.Get(); b && !paused && b->isActiveAndEnabled()) b->CheckUserStatus();
  });
  Wire(_homeButton, act(&BottomBarController::OpenHome));
  Wire(_searchButton, act(&BottomBarController::OpenSearch));
  Wire(_announceButton, act(&BottomBarController::Sell));
  Wire(_loginButton, act(&BottomBarController::OpenUserPanel));
  Wire(_contactButton, act(&BottomBarController::Contact));

  // The two images of a button get opposite states, so the selected look and the plain look never
  // show together.
  Show(_homeOnObject, homeOn);
  Show(_homeOffObject, !homeOn);
  Show(_searchOnObject, searchOn);
  Show(_searchOffObject, !searchOn);
  Show(_announceOnObject, announceOn);
  Show(_announceOffObject, !announceOn);
}

void BottomBar::OnEnable() {
  RefreshLabels();
  CheckUserStatus();
}

void BottomBar::RefreshLabels() {
  std::vector<Localize*> labels;
  object().GetComponentsInChildren<Localize>(labels, true);
  // A label without a key keeps the text it has, as there is nothing to look up for it.
  for (Localize* label : labels)
    if (label != _loginOffText && !label->key.empty()) label->SetText(label->key);
}

// Adds the controller on first use when the scene has none; later calls find that same component.
BottomBarController* BottomBar::controller() {
  if (auto* c = GetComponent<BottomBarController>()) return c;
  return AddComponent<BottomBarController>();
}

void BottomBar::CheckUserStatus() {
  const BottomBarController::UserStatus status = controller()->Status();
  // At most one icon shows. A signed-in user who may change mode and is in Studio gets the studio
  // icon; a visitor has changesMode false and gets neither.
  Show(_studioModeIcon, status.changesMode && status.mode == DatabaseModel::UserMode::Studio);
  Show(_outdoorModeIcon, status.changesMode && status.mode == DatabaseModel::UserMode::Normal);
  // SetText is given a key here, as in RefreshLabels, not the finished text.
  if (_loginOffText) _loginOffText->SetText(status.signedIn ? "profile" : "login");
}

std::string BottomBar::ContactAddress() { return controller()->ContactAddress(); }

// Null without an application object or without the contract, so callers test it before use.
AccountsContract* BottomBarController::Accounts() const {
  AppManager* a = app();
  return a ? a->Get<AccountsContract>() : nullptr;
}

// The flags close the other screens and record the step, so back can return to the screen left.
void BottomBarController::Open(const std::string& screen) {
  if (InterfaceManager* nav = interfaceManager()) nav->SetInterface(screen, false, true);
}

void BottomBarController::OpenHome() { Open(HomeContract::SCREEN); }
void BottomBarController::OpenSearch() { Open(HomeContract::SEARCH_SCREEN); }

// Without a registration contract the tap does nothing.
void BottomBarController::Sell() {
  AppManager* a = app();
  if (auto* registration = a ? a->Get<RegistrationContract>() : nullptr) registration->GoToVehicleRegister();
}

void BottomBarController::OpenUserPanel() {
  if (AccountsContract* accounts = Accounts()) accounts->GoToUserPanel();
}

void BottomBarController::Contact() { AndroidUtils::OpenURL(runtime(), ContactAddress()); }

// With no user the defaults stand. The mode then means nothing, which is why CheckUserStatus reads
// it only together with changesMode.
BottomBarController::UserStatus BottomBarController::Status() const {
  UserStatus status;
  if (AccountsContract* accounts = Accounts(); accounts && accounts->HasUser()) {
    status.signedIn = true;
    status.changesMode = accounts->UserChangesAppMode();
    status.mode = accounts->CurrentUserMode();
  }
  return status;
}

std::string BottomBarController::ContactAddress() const {
  AppManager* a = app();
  return a ? ContactLinks::ChatAddress(*a) : std::string();
}

}  // namespace varko
