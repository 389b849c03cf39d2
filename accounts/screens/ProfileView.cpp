#include "accounts/screens/ProfileView.h"

#include <any>

#include "accounts/AccountManager.h"
#include "accounts/screens/AccountScreenParts.h"
#include "core/app/AppManager.h"
#include "core/app/VehiclePageContract.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace varko {

using namespace account_screens;

namespace {

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

constexpr const char* CONTENT = "ScrollView/Viewport/Content/";

}  // namespace

std::string ProfileView::FormatPhone(const std::string& phone) {
  if (phone.size() < 5) return phone;
  std::string shown = phone;
  shown.insert(5, " ");
  shown.insert(3, " ");
  return shown;
}

void ProfileView::OnInit() {
  controller()->Init();
  const std::string c = CONTENT;
  _content = FindChildObject("ScrollView/Viewport/Content");
  _profileNameText = FindChild<Text>(c + "ProfileName");
  _nameText = FindChild<Text>(c + "Info1/Content");
  _emailText = FindChild<Text>(c + "Email/Content");
  _phoneText = FindChild<Text>(c + "Phone/Content");
  _cnhText = FindChild<Text>(c + "Extra/CNHInfo/Content");
  _cnhButtonText = FindChild<Text>(c + "Extra/CNHInfo/EditButton/Text");
  _cnhMessage = FindChildObject(c + "Extra/CNHMessage");
  _vehiclesTitle = FindChildObject(c + "Extra/VehiclesTitle");
  _vehiclesContainer = FindChildObject(c + "Extra/VehiclesContainer");
  _vehicleNextButton = FindChildObject(c + "Extra/VehiclesContainer/NextButton");
  _vehiclePreviousButton = FindChildObject(c + "Extra/VehiclesContainer/PreviousButton");
  _updateCnhWindow = FindChildObject("UpdateCnhWindow");
  _loadingCnhObject = FindChildObject("UpdateCnhWindow/Window/Loading");
  _finishedCnhObject = FindChildObject("UpdateCnhWindow/Window/Finished");
  _updateCnhOkButtonText = FindChild<Text>("UpdateCnhWindow/Window/Finished/OkButton/Text");
  _connectionErrorWindow = FindChildObject("ConnectionErrorWindow");
  Handle<ProfileView> self = handleAs<ProfileView>();
  auto open = [self](const char* screen) {
    if (ProfileView* v = self.Get()) v->interfaceManager()->SetInterface(screen, true, true);
  };
  if (auto* b = FindChild<Button>(c + "Info1/EditButton")) b->onClick.AddListener([open] { open("EditProfileInfo"); });
  if (auto* b = FindChild<Button>(c + "Info2/EditButton")) b->onClick.AddListener([open] { open("EditPassword"); });
  OnClick(*this, c + "Extra/CNHInfo/EditButton", &ProfileView::OpenCamera);
  OnClick(*this, c + "Extra/VehiclesContainer/NextButton", &ProfileView::NextVehicle);
  OnClick(*this, c + "Extra/VehiclesContainer/PreviousButton", &ProfileView::PreviousVehicle);
  if (auto* b = FindChild<Button>(c + "Extra/VehiclesTitle/SeeAllButton"))
    b->onClick.AddListener([self] {
      if (ProfileView* v = self.Get()) v->interfaceManager()->SetInterface("ProfileVehicles", false, true);
    });
  if (auto* b = FindChild<Button>("ConnectionErrorWindow/Window/OkButton"))
    b->onClick.AddListener([self] {
      if (ProfileView* v = self.Get()) v->interfaceManager()->SetLoading(true);
    });
  if (auto* b = FindChild<Button>("UpdateCnhWindow/Window/Finished/OkButton"))
    b->onClick.AddListener([self] {
      if (ProfileView* v = self.Get()) Show(v->_updateCnhWindow, false);
    });
}

void ProfileView::OnOpened() {
  Show(_connectionErrorWindow, false);
  Show(_updateCnhWindow, false);
  if (waitingForCamera) {
    auto* camera = app() ? app()->Get<CameraContract>() : nullptr;
    if (camera && camera->Finished() && camera->Purpose() == CameraPurpose::USER_CNH) UploadCnh();
    waitingForCamera = false;
  }
  Initialize();
  if (auto* scroll = FindChild<ScrollRect>("ScrollView")) scroll->SetVerticalNormalizedPosition(1);
  Show(_vehiclesTitle, false);
  Show(_vehiclesContainer, false);
  GetUserVehicles(true);
  SetCnhState(HasCnh());
}

void ProfileView::OnClosed() {
  if (auto* scroll = FindChild<ScrollRect>("ScrollView")) scroll->SetVerticalNormalizedPosition(1);
  _retrying = false;
}

bool ProfileView::HasCnh() const {
  AccountManager* account = Accounts(*this);
  return account && account->currentUser && !account->currentUser->cnh.empty();
}

void ProfileView::Initialize() {
  currentVehicle = 0;
  AccountManager* account = Accounts(*this);
  if (!account || !account->currentUser) return;
  const auto& user = *account->currentUser;
  const size_t blank = user.name.find(' ');
  SetLabel(_profileNameText, blank == std::string::npos ? user.name : user.name.substr(0, blank));
  SetLabel(_nameText, user.name);
  SetLabel(_emailText, user.email);
  SetLabel(_phoneText, FormatPhone(user.phone));
}

void ProfileView::SetCnhState(bool added) {
  SetLabel(_cnhText, Translate(runtime(), added ? "cnh-added" : "add-cnh"));
  SetLabel(_cnhButtonText, Upper(Translate(runtime(), added ? "edit" : "add")));
  const bool hasVehicles = !controller()->userVehicles->results.empty();
  Show(_cnhMessage, !added || !hasVehicles);
}

void ProfileView::GetUserVehicles(bool showLoading) {
  if (showLoading) interfaceManager()->SetLoading(true);
  Handle<ProfileView> self = handleAs<ProfileView>();
  controller()->getUserVehicles(
      [self](bool ok, std::shared_ptr<DatabaseModel::VehiclesList> list) {
        ProfileView* v = self.Get();
        if (!v) return;
        // An unreadable reply is asked for again, after a wait that grows like any retry's.
        if (!ok) {
          if (!v->_retrying) {
            v->_retrying = true;
            v->StartCoroutine(v->RetryVehicles());
          }
          return;
        }
        v->_retrying = false;
        v->ShowVehicles(list);
      },
      [self, showLoading](const std::string&) {
        ProfileView* v = self.Get();
        if (!v) return;
        if (showLoading) v->interfaceManager()->SetLoading(false);
        Show(v->_connectionErrorWindow, true);
        if (!v->_retrying) {
          v->_retrying = true;
          v->StartCoroutine(v->RetryVehicles());
        }
      });
}

Task ProfileView::RetryVehicles() {
  co_await WaitForSeconds(RETRY_SECONDS);
  _retrying = false;
  GetUserVehicles(false);
}

void ProfileView::ShowVehicles(std::shared_ptr<DatabaseModel::VehiclesList> list) {
  interfaceManager()->SetLoading(false);
  Show(_connectionErrorWindow, false);
  if (!list || list->results.empty()) {
    controller()->userVehicles = std::make_shared<DatabaseModel::VehiclesList>();
    Show(_vehiclesTitle, false);
    Show(_vehiclesContainer, false);
    Show(_cnhMessage, true);
    return;
  }
  controller()->userVehicles = list;
  Show(_vehiclesTitle, true);
  Show(_vehiclesContainer, true);
  Show(_cnhMessage, !HasCnh());
  currentVehicle = 0;
  const bool several = list->results.size() > 1;
  Show(_vehicleNextButton, several);
  Show(_vehiclePreviousButton, several);
  if (several)
    if (auto* page = app()->Get<VehiclePageContract>()) page->SetVehicleList(list);
  ShowVehicle(0);
}

const DatabaseModel::VehicleCellDetails* ProfileView::CellRecord(int index) const {
  const auto& results = const_cast<ProfileView*>(this)->controller()->userVehicles->results;
  // A single vehicle is shown alone (index -1): the page opens it without a list.
  if (index == -1) index = currentVehicle;
  if (index < 0 || index >= static_cast<int>(results.size())) return nullptr;
  return &results[static_cast<size_t>(index)];
}

void ProfileView::ShowVehicle(int index) {
  const int count = static_cast<int>(controller()->userVehicles->results.size());
  if (count == 0) return;
  currentVehicle = index;
  if (!_vehiclesContainer) return;
  for (const auto& child : _vehiclesContainer->children()) {
    if (child->name().rfind("VehicleCell", 0) == 0) child->SendMessageValue("ScrollCellIndex", std::any(count > 1 ? index : -1));
  }
}

void ProfileView::NextVehicle() {
  const int count = static_cast<int>(controller()->userVehicles->results.size());
  if (count > 0) ShowVehicle((currentVehicle + 1) % count);
}

void ProfileView::PreviousVehicle() {
  const int count = static_cast<int>(controller()->userVehicles->results.size());
  if (count > 0) ShowVehicle((currentVehicle - 1 + count) % count);
}

void ProfileView::OpenCamera() {
  auto* camera = app() ? app()->Get<CameraContract>() : nullptr;
  if (!camera) {
    (void)NotAvailable("CameraContract::Initialize");
    AndroidUtils::ShowToastMessage(runtime(), Translate(runtime(), "feature-not-available"));
    return;
  }
  waitingForCamera = true;
  if (ToastIfNotAvailable(runtime(), camera->Initialize(CameraPurpose::USER_CNH, true, 1,
                                                        {Translate(runtime(), "take-cnh-picture")}, 0)))
    waitingForCamera = false;
}

void ProfileView::UploadCnh() {
  Show(_updateCnhWindow, true);
  Show(_loadingCnhObject, true);
  Show(_finishedCnhObject, false);
  Handle<ProfileView> self = handleAs<ProfileView>();
  controller()->UploadCNH(
      [self](bool) {
        ProfileView* v = self.Get();
        if (!v) return;
        v->SetCnhState(true);
        Show(v->_loadingCnhObject, false);
        Show(v->_finishedCnhObject, true);
        SetLabel(v->_updateCnhOkButtonText, Upper(Translate(v->runtime(), "ok")));
      },
      [self](const std::string& error) {
        ProfileView* v = self.Get();
        if (!v) return;
        AndroidUtils::ShowToastMessage(v->runtime(), error);
        // The window keeps a way out: its finished part with the OK button.
        Show(v->_loadingCnhObject, false);
        Show(v->_finishedCnhObject, true);
        SetLabel(v->_updateCnhOkButtonText, Upper(Translate(v->runtime(), "ok")));
      });
}

}  // namespace varko
