#include "tools/operator-sim/endpoints/Endpoints.h"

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

}  // namespace

void RegisterVehicleRegisterEndpoints(EndpointRegistry& registry) {
  registry.Add("VehicleRegister/saveVehicleRegisterInfo", SaveVehicleRegisterInfo);
}

}  // namespace operator_sim
