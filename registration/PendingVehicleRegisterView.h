#pragma once

#include <optional>
#include <string>

#include "core/model/VehicleRegisterInfo.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Component.h"

namespace varko {

class PendingVehicleRegisterView;
class Text;

// Asks the registration manager for the signed-in user's unfinished registrations.
class PendingVehicleRegisterController : public Controller<PendingVehicleRegisterView> {
 public:
  // The view's OnList or OnListError answers, for this opening only.
  void GetActiveRegisters(uint64_t opening);
};

// One unfinished registration in the list: its step, vehicle, price and plate; a tap resumes it.
class VehicleRegisterCell : public Component {
 public:
  void Initialize(const DatabaseModel::VehicleRegisterInfo& registration);
  // The translation key of a registration's step; "" past the server's nine steps.
  static const char* GetStepName(int step);
  const DatabaseModel::VehicleRegisterInfo& registration() const { return _registration; }

 private:
  DatabaseModel::VehicleRegisterInfo _registration;
};

// The screen "PendingVehicleRegister": the signed-in user's unfinished registrations, one cell
// each, and the button for a new one. With none it goes straight on to a new registration.
class PendingVehicleRegisterView : public View<PendingVehicleRegisterController> {
 public:
  static constexpr double RETRY_SECONDS = 1;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void GetActiveRegisters(bool callLoading);
  // The controller's answers.
  void OnList(uint64_t opening, bool ok, const std::optional<DatabaseModel::VehiclesRegisterList>& list);
  void OnListError(uint64_t opening);
  void Initialize(const DatabaseModel::VehiclesRegisterList& list);
  // Makes the registration (none: a new one) the current one and opens the wizard.
  void Open(const std::optional<DatabaseModel::VehicleRegisterInfo>& registration);

  const std::optional<DatabaseModel::VehiclesRegisterList>& lastList() const { return _list; }

 private:
  Task AskAgain(double seconds, bool callLoading);
  void ShowConnectionError(bool shown);
  void RemoveCells();

  Object* _content = nullptr;
  Object* _connectionErrorWindow = nullptr;
  std::optional<DatabaseModel::VehiclesRegisterList> _list;
  uint64_t _opening = 0;
  bool _loadingShownByRequest = false;
  RetryBackoff _unreadableBackoff;
};

}  // namespace varko
