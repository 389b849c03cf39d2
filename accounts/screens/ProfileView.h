#pragma once

#include <string>

#include "accounts/screens/ProfileController.h"
#include "core/ui/VehicleListScreen.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class Button;
class Text;

// "Profile": the signed-in user's name, e-mail and phone, the state of their own driving-licence
// picture with the button that takes and uploads it, and their vehicles one at a time.
class ProfileView : public View<ProfileController>, public VehicleListScreen {
 public:
  static constexpr const char* kTypeName = "ProfileView";
  static constexpr const char* SCREEN = "Profile";
  static constexpr double RETRY_SECONDS = 1;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  // Fills the labels from the held user.
  void Initialize();
  void GetUserVehicles(bool showLoading);
  void NextVehicle();
  void PreviousVehicle();
  void OpenCamera();
  // The phone as shown: a blank after the calling code and another after the next two digits.
  static std::string FormatPhone(const std::string& phone);

  const DatabaseModel::VehicleCellDetails* CellRecord(int index) const override;
  void AddTextureToUnload() override {}

  int currentVehicle = 0;
  bool waitingForCamera = false;

 private:
  void SetCnhState(bool added);
  void ShowVehicle(int index);
  void ShowVehicles(std::shared_ptr<DatabaseModel::VehiclesList> list);
  void UploadCnh();
  Task RetryVehicles();
  bool HasCnh() const;

  Object* _content = nullptr;
  Text* _profileNameText = nullptr;
  Text* _nameText = nullptr;
  Text* _emailText = nullptr;
  Text* _phoneText = nullptr;
  Text* _cnhText = nullptr;
  Text* _cnhButtonText = nullptr;
  Object* _cnhMessage = nullptr;
  Object* _vehiclesTitle = nullptr;
  Object* _vehiclesContainer = nullptr;
  Object* _vehicleNextButton = nullptr;
  Object* _vehiclePreviousButton = nullptr;
  Object* _updateCnhWindow = nullptr;
  Object* _loadingCnhObject = nullptr;
  Object* _finishedCnhObject = nullptr;
  Text* _updateCnhOkButtonText = nullptr;
  Object* _connectionErrorWindow = nullptr;
  bool _retrying = false;
};

}  // namespace varko
