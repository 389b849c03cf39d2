#pragma once

#include "core/app/Contracts.h"
#include "platform/runtime/Component.h"

namespace varko {

class InterfaceManager;

// The registration in progress, its pictures and its server calls.
class VehicleRegisterManager : public Component, public RegistrationContract {
 public:
  static constexpr const char* kTypeName = "VehicleRegisterManager";

  void Init();
  // The entry of the selling flow: "PendingVehicleRegister" without a history entry for a
  // signed-in user, otherwise "VehicleRegister" with one.
  void GoToVehicleRegister() override;
  // "VehicleRegister/getRegisterInfo" for the signed-in user: whether a registration is in progress.
  void GetRegisterInfo(std::function<void(bool hasRegistration)> onResponse,
                       std::function<void(const std::string& message)> onError) override;
  int CurrentRegisterId() const override { return currentRegisterId; }
  void ClearDocumentsOnboardReading() override;

  // Not built yet: each logs and answers `NotAvailable` (the registration wizard, its pictures
  // and their server calls come with the selling flow).
  ContractAnswer GetRegisterInfoByVehicleId(int vehicleId, std::function<void(bool found)> onResponse,
                                            std::function<void(const std::string& message)> onError) override;
  ContractAnswer RedoExterior360(int vehicleId) override;
  ContractAnswer RedoPanoramicInterior(int vehicleId, std::function<void()> onFinished) override;

  // The server id of the registration in progress (0: none yet).
  int currentRegisterId = 0;
  // Set when the documents onboarding hands over to the driving licence's or the vehicle
  // document's camera; the wizard opens that camera when it shows again.
  bool readingCnhOnBoard = false;
  bool readingCrlvOnBoard = false;
};

}  // namespace varko
