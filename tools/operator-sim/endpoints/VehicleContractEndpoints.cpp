#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

// A listed vehicle named by the request's "vehicle_id", or nothing.
const SampleVehicle* RequestVehicle(const ApiCall& call) {
  auto id = IntField(call.request, "vehicle_id");
  return id ? call.data.FindVehicle(*id) : nullptr;
}

// The simulator's contract-document address for a vehicle's document.
std::string DocumentUrl(const std::string& kind, int vehicleId) {
  return "https://contract.localhost/" + kind + "/" + std::to_string(vehicleId) + ".pdf";
}

nlohmann::ordered_json BaseContract(const SampleVehicle& vehicle) {
  nlohmann::ordered_json record;
  record["id"] = 9000 + vehicle.Id();
  record["vehicle_id"] = vehicle.Id();
  record["varko_user_id"] = 1;
  record["seller_user_id"] = vehicle.details.value("app_user_id", 0);
  record["buyer_user_id"] = 2;
  record["accepted_by_varko"] = true;
  record["accepted_by_seller"] = false;
  record["accepted_by_buyer"] = false;
  return record;
}

SimReply SaleContractInfo(const ApiCall& call) {
  const SampleVehicle* vehicle = RequestVehicle(call);
  if (vehicle == nullptr) return SimReply::Text("false");
  nlohmann::ordered_json record = BaseContract(*vehicle);
  record["new_contract_generated"] = false;
  record["contract_url"] = DocumentUrl("sale", vehicle->Id());
  record["new_contract_url"] = "";
  record["new_contract_accepted_by_varko"] = false;
  record["new_contract_accepted_by_seller"] = false;
  record["new_contract_accepted_by_buyer"] = false;
  return SimReply::Json(record.dump());
}

SimReply WithdrawalTermInfo(const ApiCall& call) {
  const SampleVehicle* vehicle = RequestVehicle(call);
  if (vehicle == nullptr) return SimReply::Text("false");
  nlohmann::ordered_json record = BaseContract(*vehicle);
  record["new_term_generated"] = false;
  record["term_url"] = DocumentUrl("withdrawal", vehicle->Id());
  record["new_term_url"] = "";
  record["new_term_accepted_by_varko"] = false;
  record["new_term_accepted_by_buyer"] = false;
  return SimReply::Json(record.dump());
}

// The document of a notification: its address when the vehicle is listed.
EndpointHandler ForNotification(std::string kind) {
  return [kind](const ApiCall& call) {
    const SampleVehicle* vehicle = RequestVehicle(call);
    if (vehicle == nullptr || !IntField(call.request, "notification_id")) {
      return SimReply::Json(SuccessFeedback(false, "document not found").dump());
    }
    nlohmann::ordered_json feedback = SuccessFeedback(true, "");
    feedback["url"] = DocumentUrl(kind, vehicle->Id());
    return SimReply::Json(feedback.dump());
  };
}

// Acceptances and refusals: success for a listed vehicle and a user id.
SimReply VehicleAnswer(const ApiCall& call) {
  if (RequestVehicle(call) == nullptr) return SimReply::Json(SuccessFeedback(false, "vehicle not found").dump());
  if (!IntField(call.request, "user_id")) return SimReply::Json(SuccessFeedback(false, "user not found").dump());
  return SimReply::Json(SuccessFeedback(true, "").dump());
}

SimReply CheckImageOnS3(const ApiCall& call) {
  bool known = RequestVehicle(call) != nullptr && call.request.Field("image").has_value();
  return SimReply::Json(SuccessFeedback(known, known ? "" : "vehicle not found").dump());
}

}  // namespace

void RegisterVehicleContractEndpoints(EndpointRegistry& registry) {
  registry.Add("Vehicle/checkImageOnS3", CheckImageOnS3);
  registry.Add("Vehicle/getSaleContractInfo", SaleContractInfo);
  registry.Add("Vehicle/getWithdrawalTermInfo", WithdrawalTermInfo);
  registry.Add("Vehicle/GetSaleContractForNotification", ForNotification("sale"));
  registry.Add("Vehicle/GetWithdrawalTermForNotification", ForNotification("withdrawal"));
  registry.Add("Vehicle/setSaleContractAccepted", VehicleAnswer);
  registry.Add("Vehicle/setSaleContractRefused", VehicleAnswer);
  registry.Add("Vehicle/setWithdrawalTermAccepted", VehicleAnswer);
  registry.Add("Vehicle/setWithdrawalTermRefused", VehicleAnswer);
}

}  // namespace operator_sim
