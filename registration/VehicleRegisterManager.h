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

  // The server id of the registration in progress (0: none yet).
  int currentRegisterId = 0;
};

}  // namespace varko
