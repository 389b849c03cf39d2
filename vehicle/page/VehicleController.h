#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/model/ObjectList.h"
#include "core/model/SearchRecords.h"
#include "core/model/VehicleCellDetails.h"
#include "core/model/VehicleDetails.h"
#include "core/model/VehicleInspection.h"
#include "core/net/SqlParameters.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class BuyerVehicleView;

// The vehicle page's server calls: the vehicle record, its item lists and inspection, the
// favourite switch and the entries of a further page of the list it pages through. Every answer
// runs on the main thread and only while the controller's object lives.
class VehicleController : public Controller<BuyerVehicleView> {
 public:
  using OnVehicle = std::function<void(bool ok, std::optional<DatabaseModel::VehicleDetails> record)>;
  using OnError = std::function<void(const std::string& message)>;
  // Nothing when the list could not be had (failure or unreadable reply).
  using OnItems = std::function<void(std::optional<DatabaseModel::ObjectList> list)>;
  using OnInspection = std::function<void(DatabaseModel::VehicleInspection inspection)>;
  using OnOk = std::function<void(bool ok)>;
  using OnVehicleList = std::function<void(bool ok, std::optional<DatabaseModel::VehiclesList> list)>;

  void Init();

  // The item list endpoints by category; empty for any other category.
  static std::string ItemsEndpoint(DatabaseModel::SearchCategoryType itemType);

  // `onNotFound` runs for an id the server does not know (its "nothing found" reply).
  void getVehicleInfo(int vehicleId, OnVehicle onResponse, OnError onError, std::function<void()> onNotFound = {});
  // Unlike the other calls, a failed item list is answered (with nothing) so that the page
  // never waits for it under its loading overlay.
  void getVehicleItemsInfo(int vehicleId, DatabaseModel::SearchCategoryType itemType, OnItems onResponse);
  // Answers only with a readable inspection; failures stay silent.
  void getVehicleInspectionDetails(int vehicleId, OnInspection onResponse);
  void addFavorite(OnOk onResponse, int userId, int vehicleId);
  void removeFavorite(OnOk onResponse, int userId, int vehicleId);
  void getVehicleList(OnVehicleList onResponse, const DatabaseModel::ObjectList& vehicleIds);
  void checkConnection(std::function<void()> onResponse, OnError onError);

 private:
  int UserId() const;
  std::string Language() const;
  std::string ConnectionErrorText() const;
  std::string ServerErrorText() const;
  void LogError(const std::string& endpoint, const std::string& cause, const std::string& reply) const;
  bool _initialized = false;
};

}  // namespace varko
