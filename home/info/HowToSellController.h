#pragma once

#include "core/ui/ControllerBase.h"

namespace varko {

class HowToSellView;

// Starts a vehicle registration through the registration area.
class HowToSellController : public Controller<HowToSellView> {
 public:
  void GoToVehicleRegister();
};

}  // namespace varko
