#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/model/RegistrationLookups.h"
#include "core/model/SearchRecords.h"
#include "core/net/SqlParameters.h"
#include "core/ui/ControllerBase.h"

namespace varko {

struct AccountsContract;
class LocalizationManager;
class VehicleRegisterManager;
class VehicleRegisterScreen;

// The registration screen's periodic work: the autosave (the whole registration every 10 s), the
// picture-upload watchdog and the 360 watchdog (each a check a second that cancels and re-queues
// an upload which sent no byte for 12 s), and the catalogue look-ups of the vehicle-data step.
class VehicleRegisterController : public ControllerBase {
 public:
  static constexpr double SAVE_INTERVAL_SECONDS = 10;
  static constexpr double CHECK_INTERVAL_SECONDS = 1;
  // Checks in a row without progress after which an upload counts as stalled.
  static constexpr int STALLED_CHECKS = 11;

  template <class... A>
  using Action = std::function<void(A...)>;
  using OnError = Action<const std::string&>;

  // Takes the managers and keeps the screen; prepares the three tasks without starting them.
  void Init(VehicleRegisterScreen* vehicleRegisterView);

  // --- the autosave
  // Stops the autosave when it runs; the next start begins with a save at once.
  void StopSaveRegister(bool endingRegister);
  // Saves at once and then every 10 s, until stopped or until a pass finds the screen waiting for
  // the connection.
  void RestartSaveRegister(bool endingRegister);
  bool SavingRegister() const { return _saveRegisterRunning; }

  // --- the watchdogs
  void CheckUploadedImages();
  bool AllVehicleImagesUploaded() const;
  void UploadARPictures();
  void CheckUploaded360();
  bool CheckingUploads() const { return _checkUploadedImagesRunning; }

  // --- catalogue look-ups (replies on the main thread, dropped once the screen is gone)
  void getBrands(Action<bool, std::optional<DatabaseModel::SearchCategory>> onResponse);
  void getModels(Action<bool, std::optional<DatabaseModel::SearchCategory>> onResponse, OnError onError,
                 int filter_id);
  void GetVersions(Action<bool, std::optional<DatabaseModel::SearchCategory>> onResponse, OnError onError,
                   int filter_id, const std::string& model_year);
  void getFuels(Action<bool, std::optional<DatabaseModel::SearchCategory>> onResponse, OnError onError,
                int filter_id);
  void getGearboxes(Action<bool, std::optional<DatabaseModel::SearchCategory>> onResponse, OnError onError,
                    int filter_id);
  void getMotor(Action<bool, std::optional<std::string>> onResponse, OnError onError, int filter_id);
  void getColorCategory(Action<bool, std::optional<DatabaseModel::SearchCategory>> onResponse);
  void getCommissions(Action<const DatabaseModel::Commissions&> onResponse, OnError onError);
  void getCNH(Action<bool, std::optional<DatabaseModel::CNH>> onResponse, OnError onError, int userId);
  void getCRLV(Action<bool, std::optional<DatabaseModel::CRLV>> onResponse, OnError onError, int userId);

  // What the watchdogs count (read by tests and the upload window).
  int currentUploadTime() const { return _currentUploadTime; }
  int current360UploadTime() const { return _current360UploadTime; }

 protected:
  void OnDisable() override;

 private:
  Task SaveRegisterInfo(bool endingRegister);
  void SendSave();
  Task CheckUploadedImagesCo();
  Task CheckUploaded360Co();
  // One catalogue POST; the reply reaches `handler` only while this controller lives.
  void Lookup(const std::string& endpoint, const SqlParameters& fields, std::function<void(const std::string&)> handler);
  // The transport rule of the registration calls: true when the reply was a failure (onError, when
  // given, has its standard text).
  bool TransportFailed(const std::string& reply, const OnError& onError) const;
  std::string Translate(const std::string& key) const;
  std::string LanguageField() const;
  std::string CountryField() const;
  void RenameFirstOther(DatabaseModel::SearchCategory& list, const std::string& key) const;
  int64_t UploadBytesSent() const;

  VehicleRegisterScreen* _vehicleRegisterView = nullptr;
  std::string currentUploadName;
  int _currentUploadTime = 0;
  int64_t _currentUploadBytes = 0;
  int _current360UploadTime = 0;
  int uploaded360Count = 0;
  VehicleRegisterManager* _vehicleRegisterManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
  AccountsContract* _accountManager = nullptr;

  bool _saveRegisterRunning = false;
  bool _endingRegister = false;
  bool _checkUploadedImagesRunning = false;
  bool _checkUploaded360Running = false;
};

}  // namespace varko
