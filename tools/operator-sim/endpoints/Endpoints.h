#pragma once

#include "tools/operator-sim/EndpointRegistry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace operator_sim {

// Each family of REST endpoints adds its handlers.
void RegisterSearchEndpoints(EndpointRegistry& registry);
void RegisterVehicleEndpoints(EndpointRegistry& registry);
void RegisterVehicleContractEndpoints(EndpointRegistry& registry);
void RegisterVehicleRegisterEndpoints(EndpointRegistry& registry);
// The vehicle catalogue of the registration (brands, models, versions, fuels, gearboxes, colours,
// motors, specifications, commissions); called by RegisterVehicleRegisterEndpoints.
void RegisterRegisterCatalogueEndpoints(EndpointRegistry& registry);
void RegisterUserEndpoints(EndpointRegistry& registry);
void RegisterAccountEndpoints(EndpointRegistry& registry);
void RegisterAppEndpoints(EndpointRegistry& registry);
void RegisterFavoriteEndpoints(EndpointRegistry& registry);
void RegisterNotificationEndpoints(EndpointRegistry& registry);
void RegisterChatEndpoints(EndpointRegistry& registry);

class ControlApi;
class SimState;
// The ratings "VehicleRegister/sendRate" kept, in arrival order: [{"register_id", "rate", "comment"}]
// (comment null when the form had none); listed by GET /__sim/rates.
nlohmann::ordered_json Ratings(SimState& state);
void AddRegisterControls(ControlApi& control, SimState& state);
// POST /__sim/chat/answer {"chat_id", "message", "message_type" (default 2), "send_date" (default
// now)}: a message written on the unit's side (or, with type 1, the user's); GET
// /__sim/chat/messages?chat_id=N lists a chat's messages (without it, every chat).
void AddChatControls(ControlApi& control, SimState& state);
// The same in-process: the stored message (none for an unknown chat), and a chat's messages.
std::optional<nlohmann::ordered_json> AddChatMessage(SimState& state, int chatId, const std::string& text, int type = 2);
nlohmann::ordered_json ChatMessages(SimState& state, int chatId);

// Every family at once.
void RegisterAllEndpoints(EndpointRegistry& registry);

// Shared by the handlers.
nlohmann::ordered_json SuccessFeedback(bool success, const std::string& message);
// "BR" or "PE" from the request's "country" field; BR when absent or unknown.
std::string RequestCountry(const SimRequest& request);
// The integer in a form field, when it holds one.
std::optional<int> IntField(const SimRequest& request, std::string_view name);
// The port the request came in on, from its Host header (":8443" of "api.localhost:8443"); empty
// without one.
std::string RequestPort(const SimRequest& request);
// The signed-in user a buyer call names in "user_id": a positive id, none for -1 or anything else.
std::optional<int> RequestUser(const SimRequest& request);

}  // namespace operator_sim
