#pragma once

#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/SimState.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// What the registration endpoints keep beside the registrations themselves (SimState): every save
// in arrival order, pairing codes, contract states, created vehicles and the other calls' events.
namespace operator_sim::register_store {

// A save of a registration: its id, whether it created it, its kind ("save", "documents",
// "gallery-pictures"), its current_step and the whole envelope.
void RecordSave(SimState& state, int id, bool created, const std::string& kind, const nlohmann::ordered_json& envelope);
// [{"id", "created", "kind", "current_step", "envelope"}] in arrival order.
nlohmann::ordered_json Saves(SimState& state);
// Appends an event under a name ("gallery", "flaws", "deleted-folders").
void RecordEvent(SimState& state, const std::string& name, nlohmann::ordered_json event);
// {"gallery": [...], "flaws": [...], "deleted-folders": [...]}.
nlohmann::ordered_json Events(SimState& state);

int NextVehicleId(SimState& state);
int NextRequestId(SimState& state);

// A client's pairing code; reading it once uses it up.
void SetPairingCode(SimState& state, const std::string& code, int userId);
std::optional<int> TakePairingCode(SimState& state, const std::string& code);

// "sent", "accepted", "refused" or "" per registration.
void SetContract(SimState& state, int registrationId, const std::string& contractState);
std::string Contract(SimState& state, int registrationId);

// The account of that id as the server returns it (no password), with the changes made since the
// last reset.
std::optional<nlohmann::ordered_json> PublicUser(SimState& state, const SampleData& data, int id);

}  // namespace operator_sim::register_store
