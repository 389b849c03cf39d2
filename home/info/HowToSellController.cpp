/*
 * Forwards the request to the registration contract, and does nothing when the application or the
 * contract is absent.
 */
#include "home/info/HowToSellController.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "home/info/HowToSellView.h"

namespace varko {

void HowToSellController::GoToVehicleRegister() {
  AppManager* application = app();
  auto* registration = application ? application->Get<RegistrationContract>() : nullptr;
  if (registration) registration->GoToVehicleRegister();
}

}  // namespace varko
