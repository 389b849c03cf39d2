#pragma once

#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/SimState.h"

namespace operator_sim {

// The control requests of the buyer side: notifications, favourites, recents, abuse reports,
// bad thumbnails and the simulator's own search count (README, "Control API").
void AddBuyerControls(ControlApi& control, const SampleData& data, SimState& state);

// The content text of a notification of one kind of action (0: none, 1: vehicle page, 2: contract,
// 3: sale contract, 4: withdrawal term) as the home card reads it; `options` may name
// "vehicle_id", "target_user_id", "register_id", "request_id", "contract_url", "title",
// "main_text" and "button".
std::string NotificationContent(int action, const nlohmann::json& options, const SampleData& data);

}  // namespace operator_sim
