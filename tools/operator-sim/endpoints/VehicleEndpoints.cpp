#include "tools/operator-sim/endpoints/BuyerState.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

const SampleVehicle* RequestVehicle(const ApiCall& call) {
  auto id = IntField(call.request, "vehicle_id");
  return id ? call.data.FindVehicle(*id) : nullptr;
}

// The page record; "isFavorite" is that of the requesting user, and the vehicle becomes that
// user's most recent one.
SimReply GetVehicle(const ApiCall& call) {
  const SampleVehicle* vehicle = RequestVehicle(call);
  if (vehicle == nullptr) return SimReply::Text("false");
  Json details = vehicle->details;
  if (auto user = RequestUser(call.request)) {
    details["isFavorite"] = buyer_state::IsFavorite(call.state, *user, vehicle->Id());
    buyer_state::NoteRecent(call.state, *user, vehicle->Id());
  }
  return SimReply::Json(details.dump());
}

// One of the vehicle's item lists (an ObjectList of {id, nome}); the marker false for an unknown id.
EndpointHandler ItemList(std::string key) {
  return [key](const ApiCall& call) {
    const SampleVehicle* vehicle = RequestVehicle(call);
    if (vehicle == nullptr) return SimReply::Text("false");
    return SimReply::Json(vehicle->details[key].dump());
  };
}

// The inspection results; a vehicle never inspected answers its record with id 0 and no passes.
SimReply GetInspectionDetails(const ApiCall& call) {
  const SampleVehicle* vehicle = RequestVehicle(call);
  if (vehicle == nullptr) return SimReply::Text("false");
  return SimReply::Json(vehicle->details["inspection"].dump());
}

// Reports are kept, in arrival order, for the control API to list.
SimReply ReportAbuse(const ApiCall& call) {
  const SampleVehicle* vehicle = RequestVehicle(call);
  auto user = IntField(call.request, "user_id");
  if (vehicle == nullptr) return SimReply::Json(SuccessFeedback(false, "vehicle not found").dump());
  if (!user) return SimReply::Json(SuccessFeedback(false, "user not found").dump());
  Json report;
  report["vehicle_id"] = vehicle->Id();
  report["user_id"] = *user;
  report["description"] = call.request.Field("description").value_or("");
  report["block_user"] = call.request.Field("block_user").value_or("");
  buyer_state::AddReport(call.state, std::move(report));
  return SimReply::Json(SuccessFeedback(true, "").dump());
}

SimReply CheckConnection(const ApiCall&) { return SimReply::Json(SuccessFeedback(true, "").dump()); }

}  // namespace

void RegisterVehicleEndpoints(EndpointRegistry& registry) {
  registry.Add("Vehicle/getVehicle", GetVehicle);
  registry.Add("Vehicle/getSecurity", ItemList("security"));
  registry.Add("Vehicle/getTechnology", ItemList("technology"));
  registry.Add("Vehicle/getComfort", ItemList("comfort"));
  registry.Add("Vehicle/getInspectionDetails", GetInspectionDetails);
  registry.Add("Vehicle/reportAbuse", ReportAbuse);
  registry.Add("Vehicle/checkConnection", CheckConnection);
}

}  // namespace operator_sim
