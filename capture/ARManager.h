#pragma once

#include <functional>
#include <optional>

#include "core/app/CheckPhotoSystem.h"
#include "core/model/AppRecords.h"
#include "platform/runtime/Component.h"

namespace varko {

class Database;
class FileManager;

// The application-wide AR service: whether the device supports AR and has the AR services
// installed (found out at start-up, asynchronously), their installation on request, and the
// standard AR capture settings from the server.
class ARManager : public Component {
 public:
  static constexpr const char* kTypeName = "ARManager";
  // A check or an installation that the framework never answers ends as unavailable after these.
  static constexpr double AVAILABILITY_TIMEOUT_SECONDS = 10;
  static constexpr double INSTALL_TIMEOUT_SECONDS = 120;

  struct ARCompatibility {
    bool installed = false;
    bool compatibility = false;
    ARCompatibility() = default;
    ARCompatibility(bool installed_, bool compatibility_) : installed(installed_), compatibility(compatibility_) {}
    bool operator==(const ARCompatibility&) const = default;
  };

  // Standard settings from the server; none until loaded.
  std::optional<DatabaseModel::ARSettings> arSettings;
  // False, false until the start-up check answers.
  ARCompatibility arCompatibility;

  // Takes the REST client and the file store and starts the availability check; start-up does
  // not wait for it.
  void Init();
  void CheckARCompatibility(std::function<void(bool installed, bool compatible)> callback);
  // Makes sure AR is usable, installing the AR services when they are missing; answers once.
  void Check(std::function<void(bool usable)> callback);
  void GetARSettings(std::function<void()> onSuccess, std::function<void()> onFailed);

  Task CheckARCompatibilityCo(std::function<void(bool installed, bool compatible)> callback);
  Task CheckCo(std::function<void(bool usable)> callback);
  Task GetARSettingsCo(std::function<void()> onSuccess, std::function<void()> onFailed);

  // The check-photo record of the exterior-360 sets, shared with the registration manager.
  CheckPhotoSystemKeeper checkPhotoSystem;

 private:
  Database* _database = nullptr;
  FileManager* _fileManager = nullptr;
};

}  // namespace varko
