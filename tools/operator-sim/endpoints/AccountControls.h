#pragma once

#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/SimState.h"

namespace operator_sim {

// The control requests of the accounts: the last SMS code of an address ("sms-code"), its
// password-reset token ("reset-token") and the expiry of that token ("reset-token/expire").
void AddAccountControls(ControlApi& control, const SampleData& data, SimState& state);

}  // namespace operator_sim
