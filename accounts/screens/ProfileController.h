#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/model/VehicleCellDetails.h"
#include "core/net/SqlParameters.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class AccountManager;
class ProfileView;

// The profile's requests, shared by the profile, its two edit screens and the full vehicle list:
// the user's vehicles, the licence picture's upload and record, the password and profile changes.
class ProfileController : public Controller<ProfileView> {
 public:
  static constexpr const char* kTypeName = "ProfileController";
  // Textures the full list's cells may drop before the memory is released.
  static constexpr int TEXTURES_PER_CLEAN = 50;
  using Answer = std::function<void(bool success, const std::string& text)>;
  using TextCallback = std::function<void(const std::string&)>;

  // The user's vehicles; empty after Init. Shared with the vehicle page when it pages through them.
  std::shared_ptr<DatabaseModel::VehiclesList> userVehicles = std::make_shared<DatabaseModel::VehiclesList>();

  void Init();
  void AddTextureToUnload();
  void ResetTexturesToUnload() { _texturesToUnload = 0; }
  int texturesToUnload() const { return _texturesToUnload; }

  // Queues the licence picture the camera took for the licence bucket, then records it ("User/setCnh").
  void UploadCNH(std::function<void(bool)> onSuccess, TextCallback onError);
  void setCnh(std::function<void(bool)> onResponse, TextCallback onError);
  // "User/changePassword": answer(true) once changed; (false, text to show) otherwise.
  void changePassword(Answer onResponse, const std::string& oldPassword, const std::string& newPassword);
  // "User/changeProfileInfo" with the present password; the typed phone gets the calling code.
  void changeProfileInfo(Answer onResponse, const std::string& name, const std::string& email, const std::string& phone,
                         const std::string& password);
  // "Search/getUserVehicles": onResponse(true, list or null for "no-vehicles"), onResponse(false,
  // null) for an unreadable reply, onError with the standard text on a failure.
  void getUserVehicles(std::function<void(bool, std::shared_ptr<DatabaseModel::VehiclesList>)> onResponse,
                       TextCallback onError);
  const std::string& cnhFilename() const { return _cnhFilename; }

 private:
  AccountManager* Account() const;
  void FeedbackAnswer(const std::string& endpoint, const SqlParameters& fields, Answer onResponse,
                      std::function<void()> onSuccess, bool emailTaken);

  std::string _cnhFilename;
  int _texturesToUnload = 0;
};

}  // namespace varko
