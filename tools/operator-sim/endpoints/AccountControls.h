#pragma once

#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/SimState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// The control requests of the accounts: the last SMS code of an address ("sms-code"), its
// password-reset token ("reset-token") and the expiry of that token ("reset-token/expire").
void AddAccountControls(ControlApi& control, const SampleData& data, SimState& state);

// The push tokens of the devices whose last registration named this user.
std::vector<std::string> DeviceTokens(SimState& state, const SampleData& data, int userId);
// The account as the server keeps it, without its password; nothing for an unknown id.
std::optional<nlohmann::ordered_json> PublicUser(SimState& state, const SampleData& data, int userId);
// The address's password-reset token, when one was sent.
std::optional<std::string> ResetToken(SimState& state, const SampleData& data, const std::string& email);

}  // namespace operator_sim
