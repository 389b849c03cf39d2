#pragma once

#include <string>

#include "accounts/screens/AccountScreenParts.h"
#include "core/ui/VehicleListScreen.h"
#include "core/ui/ViewBase.h"

namespace varko {

class InputField;
class ProfileController;
class RecyclingListView;

// "EditPassword": the present and the new password; the change goes through the profile's controller.
class EditPasswordView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "EditPasswordView";
  void OnInit() override;
  void OnOpened() override;
  void Confirm();

 private:
  ProfileController* Profile() const;
  InputField* _oldPasswordInput = nullptr;
  InputField* _newPasswordInput = nullptr;
  PasswordToggle _oldPasswordToggle;
  PasswordToggle _newPasswordToggle;
  FormError _errorText;
};

// "EditProfileInfo": name, e-mail and phone, confirmed with the present password.
class EditProfileInfoView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "EditProfileInfoView";
  void OnInit() override;
  void OnOpened() override;
  void Confirm();

 private:
  ProfileController* Profile() const;
  InputField* _nameInput = nullptr;
  InputField* _emailInput = nullptr;
  InputField* _phoneInput = nullptr;
  InputField* _passwordInput = nullptr;
  PasswordToggle _passwordToggle;
  FormError _errorText;
};

// "ProfileVehicles": every vehicle of the user in a recycling list.
class ProfileVehiclesView : public ViewBase, public VehicleListScreen {
 public:
  static constexpr const char* kTypeName = "ProfileVehiclesView";
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  const DatabaseModel::VehicleCellDetails* CellRecord(int index) const override;
  void AddTextureToUnload() override;
  ProfileController* profileController() const;

 private:
  RecyclingListView* _vehiclesScroll = nullptr;
};

}  // namespace varko
