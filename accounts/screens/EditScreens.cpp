/*
 * Three screens work on the signed-in user's profile through the ProfileController that sits on
 * the profile screen, not through a controller of their own. The two forms look up their fields in
 * OnInit, set them afresh in OnOpened and check them locally in Confirm before the controller gets
 * the change; its answer comes back through Answered. The vehicle list hands out records by index
 * straight from the controller's userVehicles, so the controller has to be reachable whenever
 * cells are filled.
 */
#include "accounts/screens/EditScreens.h"

#include "accounts/AccountManager.h"
#include "accounts/screens/ProfileController.h"
#include "accounts/screens/ProfileView.h"
#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ValidateUtility.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Utf8.h"

namespace varko {

using namespace account_screens;

namespace {

// Looked up anew at each call and not kept; null when there is no interface manager, no profile
// screen or no controller on it, and the callers then do nothing.
ProfileController* ProfileOf(InterfaceManager* im) {
  Object* profile = im ? im->GetInterface(ProfileView::SCREEN) : nullptr;
  return profile ? profile->GetComponent<ProfileController>() : nullptr;
}

// The answer of a change: the profile again on success, the text under the form otherwise.
void Answered(ViewBase& view, FormError& error, bool success, const std::string& text) {
  // Ends the loading state that Confirm began, before the branch, so that a refused change leaves
  // the form usable again.
  view.interfaceManager()->SetLoading(false);
  if (success) view.interfaceManager()->SetInterface(ProfileView::SCREEN, false, true);
  else error.Show(text);
}

}  // namespace

ProfileController* EditPasswordView::Profile() const { return ProfileOf(interfaceManager()); }

void EditPasswordView::OnInit() {
  _oldPasswordInput = FindChild<InputField>("Content/PasswordInputField");
  _newPasswordInput = FindChild<InputField>("Content/NewPasswordInputField");
  _oldPasswordToggle.Bind(*this, "Content/PasswordInputField");
  _newPasswordToggle.Bind(*this, "Content/NewPasswordInputField");
  _errorText.Bind(*this, "Content/ErrorText");
  OnClick(*this, "Content/EnterButton", &EditPasswordView::Confirm);
}

// Nothing typed on an earlier visit survives: both passwords are emptied and both toggles go back
// to hidden.
void EditPasswordView::OnOpened() {
  _errorText.Hide();
  Empty(_oldPasswordInput);
  Empty(_newPasswordInput);
  _oldPasswordToggle.SetShown(false);
  _newPasswordToggle.SetShown(false);
}

// Each check returns before SetLoading(true), because only Answered turns loading off again and it
// runs only once the controller has been asked.
void EditPasswordView::Confirm() {
  const std::string oldPassword = TextOf(_oldPasswordInput), newPassword = TextOf(_newPasswordInput);
  if (oldPassword.empty() || newPassword.empty()) return _errorText.Show("Todos os campos devem ser preenchidos");
  // Counts characters, not bytes, and needs at least 4: "ção" is 5 bytes in UTF-8 but 3
  // characters, so it is refused, while "ção1" passes.
  if (Utf8::Length(newPassword) <= 3) return _errorText.Show("A nova senha é muito pequena");
  ProfileController* profile = Profile();
  if (!profile) return;
  interfaceManager()->SetLoading(true);
  // The answer may come after the view is gone; the handle then gives null and the answer is
  // dropped.
  Handle<EditPasswordView> self = handleAs<EditPasswordView>();
  profile->changePassword(
      [self](bool success, const std::string& text) {
        if (EditPasswordView* v = self.Get()) Answered(*v, v->_errorText, success, text);
      },
      oldPassword, newPassword);
}

ProfileController* EditProfileInfoView::Profile() const { return ProfileOf(interfaceManager()); }

void EditProfileInfoView::OnInit() {
  _nameInput = FindChild<InputField>("Content/NameInputField");
  _emailInput = FindChild<InputField>("Content/EmailInputField");
  _phoneInput = FindChild<InputField>("Content/PhoneInputField");
  _passwordInput = FindChild<InputField>("Content/PasswordInputField");
  _passwordToggle.Bind(*this, "Content/PasswordInputField");
  _errorText.Bind(*this, "Content/ErrorText");
  OnClick(*this, "Content/EnterButton", &EditProfileInfoView::Confirm);
}

void EditProfileInfoView::OnOpened() {
  _errorText.Hide();
  AccountManager* account = Accounts(*this);
  if (account && account->currentUser) {
    const auto& user = *account->currentUser;
    // The fields are filled from the held user without running their change listeners, as this is
    // not the user's typing.
    if (_nameInput) _nameInput->SetTextWithoutNotify(user.name);
    if (_emailInput) _emailInput->SetTextWithoutNotify(user.email);
    // Shown without the calling code, so Confirm passes the phone on in this local form unless the
    // user types it otherwise.
    if (_phoneInput) _phoneInput->SetTextWithoutNotify(LocalPhone(user.phone, account->CallingCode()));
  }
  // Unlike the other fields, the password is never prefilled: it has to be typed again for each
  // change.
  Empty(_passwordInput);
  _passwordToggle.SetShown(false);
}

void EditProfileInfoView::Confirm() {
  const std::string name = TextOf(_nameInput), email = TextOf(_emailInput), phone = TextOf(_phoneInput),
                    password = TextOf(_passwordInput);
  // The password is required even when only the name or the phone changes.
  if (name.empty() || email.empty() || phone.empty() || password.empty())
    return _errorText.Show("Todos os campos devem ser preenchidos");
  if (!ValidateUtility::IsValidEmail(email)) return _errorText.Show("Esse email não é válido");
  ProfileController* profile = Profile();
  if (!profile) return;
  interfaceManager()->SetLoading(true);
  Handle<EditProfileInfoView> self = handleAs<EditProfileInfoView>();
  profile->changeProfileInfo(
      [self](bool success, const std::string& text) {
        if (EditProfileInfoView* v = self.Get()) Answered(*v, v->_errorText, success, text);
      },
      name, email, phone, password);
}

ProfileController* ProfileVehiclesView::profileController() const { return ProfileOf(interfaceManager()); }

void ProfileVehiclesView::OnInit() { _vehiclesScroll = FindChild<RecyclingListView>("VehiclesScroll"); }

void ProfileVehiclesView::OnOpened() {
  ProfileController* profile = profileController();
  if (!_vehiclesScroll || !profile) return;
  // The count is set before the refill from index 0, so each opening starts at the first vehicle
  // with the list's present size.
  _vehiclesScroll->SetTotalCount(static_cast<int>(profile->userVehicles->results.size()));
  _vehiclesScroll->RefillCells(0);
}

void ProfileVehiclesView::OnClosed() {
  if (ProfileController* profile = profileController()) profile->ResetTexturesToUnload();
}

// The pointer leads into the controller's own vector, so use it at once and do not keep it across
// a change of the list. With 3 vehicles, indexes 0 to 2 give a record, while -1 and 3 give null.
const DatabaseModel::VehicleCellDetails* ProfileVehiclesView::CellRecord(int index) const {
  ProfileController* profile = profileController();
  if (!profile || index < 0 || index >= static_cast<int>(profile->userVehicles->results.size())) return nullptr;
  return &profile->userVehicles->results[static_cast<size_t>(index)];
}

void ProfileVehiclesView::AddTextureToUnload() {
  if (ProfileController* profile = profileController()) profile->AddTextureToUnload();
}

}  // namespace varko
