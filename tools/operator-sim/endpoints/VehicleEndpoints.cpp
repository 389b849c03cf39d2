#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

SimReply GetVehicle(const ApiCall& call) {
  auto id = IntField(call.request, "vehicle_id");
  const SampleVehicle* vehicle = id ? call.data.FindVehicle(*id) : nullptr;
  if (vehicle == nullptr) return SimReply::Text("false");
  return SimReply::Json(vehicle->details.dump());
}

SimReply CheckConnection(const ApiCall&) { return SimReply::Json(SuccessFeedback(true, "").dump()); }

}  // namespace

void RegisterVehicleEndpoints(EndpointRegistry& registry) {
  registry.Add("Vehicle/getVehicle", GetVehicle);
  registry.Add("Vehicle/checkConnection", CheckConnection);
}

}  // namespace operator_sim
