#include "tools/operator-sim/endpoints/Endpoints.h"

#include "tools/operator-sim/ControlApi.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// The registration PUTs carry the whole envelope as an application/json body.
std::optional<Json> Envelope(const SimRequest& request) {
  if (request.method != "PUT" || !request.contentType.starts_with("application/json")) {
    return std::nullopt;
  }
  Json envelope = Json::parse(request.body, nullptr, false);
  if (!envelope.is_object() || !envelope.contains("register_data") ||
      !envelope["register_data"].is_object()) {
    return std::nullopt;
  }
  return envelope;
}

SimReply SaveVehicleRegisterInfo(const ApiCall& call) {
  auto envelope = Envelope(call.request);
  if (!envelope) return SimReply::Json(SuccessFeedback(false, "invalid_data").dump());
  int id = call.state.SaveRegistration((*envelope)["register_data"]);
  Json reply = SuccessFeedback(true, "");
  reply["id"] = id;
  reply["name"] = "";
  return SimReply::Json(reply.dump());
}

constexpr const char* RATES = "register.rates";

// A rating names a registration (a positive id) and one to five stars; the comment is optional and
// kept as absent (null) when the form leaves it out.
SimReply SendRate(const ApiCall& call) {
  auto registerId = IntField(call.request, "register_id");
  auto rate = IntField(call.request, "rate");
  if (!registerId || *registerId <= 0 || !rate || *rate < 1 || *rate > 5) {
    return SimReply::Json(SuccessFeedback(false, "invalid_data").dump());
  }
  Json rating;
  rating["register_id"] = *registerId;
  rating["rate"] = *rate;
  auto comment = call.request.Field("comment");
  rating["comment"] = comment ? Json(*comment) : Json(nullptr);
  call.state.WithSection(RATES, [&](Json& section) {
    if (!section.is_array()) section = Json::array();
    section.push_back(std::move(rating));
  });
  return SimReply::Json(SuccessFeedback(true, "").dump());
}

}  // namespace

nlohmann::ordered_json Ratings(SimState& state) {
  return state.WithSection(RATES, [](Json& section) { return section.is_array() ? section : Json::array(); });
}

void AddRegisterControls(ControlApi& control, SimState& state) {
  control.AddAction("GET", "rates", [&state](const SimRequest&) { return SimReply::Json(Ratings(state).dump()); });
}

void RegisterVehicleRegisterEndpoints(EndpointRegistry& registry) {
  registry.Add("VehicleRegister/saveVehicleRegisterInfo", SaveVehicleRegisterInfo);
  registry.Add("VehicleRegister/sendRate", SendRate);
}

}  // namespace operator_sim
