#include "tools/operator-sim/endpoints/Endpoints.h"

#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/endpoints/RegisterStore.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

SimReply Feedback(bool success, const std::string& message) {
  return SimReply::Json(SuccessFeedback(success, message).dump());
}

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

// Saves the registration of an envelope: a new one (id 0) is given the next id; a known one is
// replaced unless it was finished or deleted; an id the store does not know is refused.
struct Stored {
  int id = 0;
  std::string refusal;
};

Stored Store(SimState& state, const Json& envelope, const char* kind) {
  Json data = envelope["register_data"];
  const int id = data.contains("id") && data["id"].is_number_integer() ? data["id"].get<int>() : 0;
  if (id > 0) {
    auto known = state.Registration(id);
    if (!known) return {0, "register-not-found"};
    if (known->value("deleted", false)) return {0, "register-is-deleted"};
    if (known->value("finished", false)) return {0, "register-is-finished"};
    // What the server sets itself stays as it is.
    data["finished"] = known->value("finished", false);
    data["deleted"] = known->value("deleted", false);
    if (known->contains("vehicle_id") && data.value("vehicle_id", 0) == 0) data["vehicle_id"] = (*known)["vehicle_id"];
  }
  const int stored = state.SaveRegistration(data);
  register_store::RecordSave(state, stored, id == 0, kind, envelope);
  return {stored, ""};
}

SimReply SaveVehicleRegisterInfo(const ApiCall& call) {
  auto envelope = Envelope(call.request);
  if (!envelope) return Feedback(false, "invalid_data");
  Stored stored = Store(call.state, *envelope, "save");
  if (!stored.refusal.empty()) return Feedback(false, stored.refusal);
  Json reply = SuccessFeedback(true, "");
  reply["id"] = stored.id;
  reply["name"] = "";
  return SimReply::Json(reply.dump());
}

SimReply SaveDocuments(const ApiCall& call, const char* kind) {
  auto envelope = Envelope(call.request);
  if (!envelope) return Feedback(false, "invalid_data");
  Stored stored = Store(call.state, *envelope, kind);
  if (!stored.refusal.empty()) return Feedback(false, stored.refusal);
  return Feedback(true, "success");
}

// The vehicle of a registration: a new id, kept on the stored registration; the reply is the
// envelope with its vehicle id.
SimReply CreateNewVehicle(const ApiCall& call) {
  auto envelope = Envelope(call.request);
  if (!envelope || !envelope->contains("user") || !(*envelope)["user"].is_object() ||
      (*envelope)["user"].value("id", 0) <= 0) {
    return Feedback(false, "invalid_data");
  }
  Json data = (*envelope)["register_data"];
  int vehicleId = data.value("vehicle_id", 0);
  if (vehicleId <= 0) vehicleId = register_store::NextVehicleId(call.state);
  data["vehicle_id"] = vehicleId;
  if (data.value("id", 0) > 0 && call.state.Registration(data["id"].get<int>())) call.state.SaveRegistration(data);
  Json reply = *envelope;
  reply["register_data"] = data;
  reply["vehicle_id"] = vehicleId;
  reply["user"]["password"] = "";
  return SimReply::Json(reply.dump());
}

bool Active(const Json& r) { return !r.value("finished", false) && !r.value("deleted", false); }

SimReply GetRegisterInfo(const ApiCall& call) {
  auto user = RequestUser(call.request);
  if (!user) return SimReply::Text("false");
  std::optional<Json> latest;
  for (const Json& r : call.state.Registrations())
    if (r.value("app_user_id", 0) == *user && Active(r)) latest = r;
  return latest ? SimReply::Json(latest->dump()) : SimReply::Text("false");
}

SimReply GetAllActiveRegisters(const ApiCall& call) {
  auto user = RequestUser(call.request);
  Json results = Json::array();
  if (user) {
    auto all = call.state.Registrations();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->value("app_user_id", 0) == *user && Active(*it)) results.push_back(*it);
  }
  Json reply;
  reply["results"] = std::move(results);
  return SimReply::Json(reply.dump());
}

SimReply GetRegisterInfoByID(const ApiCall& call) {
  auto id = IntField(call.request, "register_id");
  auto r = id ? call.state.Registration(*id) : std::nullopt;
  return r ? SimReply::Json(r->dump()) : SimReply::Text("false");
}

SimReply GetRegisterInfoByVehicleID(const ApiCall& call) {
  auto vehicle = IntField(call.request, "id");
  if (!vehicle || *vehicle <= 0) return SimReply::Text("false");
  for (const Json& r : call.state.Registrations())
    if (r.value("vehicle_id", 0) == *vehicle) return SimReply::Json(r.dump());
  return SimReply::Text("false");
}

// Changes a stored registration by the id of a field: "register-not-found" for an unknown one.
template <class F>
SimReply ChangeRegistration(const ApiCall& call, const char* field, F&& change) {
  auto id = IntField(call.request, field);
  auto r = id ? call.state.Registration(*id) : std::nullopt;
  if (!r) return Feedback(false, "register-not-found");
  change(*r);
  call.state.SaveRegistration(*r);
  return Feedback(true, "success");
}

SimReply SetDeleted(const ApiCall& call) {
  return ChangeRegistration(call, "register_id", [&](Json& r) { r["deleted"] = call.request.Field("deleted") == "1"; });
}

SimReply SetRegisterFinished(const ApiCall& call) {
  return ChangeRegistration(call, "register_id", [&](Json& r) {
    r["finished"] = call.request.Field("finished") == "1";
    if (auto vehicle = IntField(call.request, "vehicle_id"); vehicle && *vehicle > 0) r["vehicle_id"] = *vehicle;
  });
}

SimReply UpdateARCurrentPhoto(const ApiCall& call) {
  auto photo = IntField(call.request, "current_photo");
  auto max = IntField(call.request, "max_photo");
  if (!photo || !max || *photo < 0 || *photo > *max) return Feedback(false, "invalid_data");
  return ChangeRegistration(call, "register_id", [&](Json& r) { r["current_photo_360_exterior"] = *photo; });
}

SimReply SavePanoramicInterior(const ApiCall& call) {
  auto name = call.request.Field("panoramic_image");
  if (!name || name->empty()) return Feedback(false, "invalid_data");
  return ChangeRegistration(call, "register_id", [&](Json& r) {
    r["panoramic_interior_filename"] = *name;
    r["has_panoramic_interior"] = true;
  });
}

SimReply RegisterVehicleGallery(const ApiCall& call) {
  auto vehicle = IntField(call.request, "vehicle_id");
  if (!vehicle || *vehicle <= 0 || !call.request.Field("images")) return Feedback(false, "invalid_data");
  register_store::RecordEvent(call.state, "gallery", {{"vehicle_id", *vehicle}, {"images", *call.request.Field("images")}});
  return Feedback(true, "success");
}

SimReply RegisterVehicleFlaws(const ApiCall& call) {
  Json flaws = Json::parse(call.request.Field("to_send").value_or(""), nullptr, false);
  if (!flaws.is_object() || !flaws.contains("flaws") || !flaws["flaws"].is_array()) return Feedback(false, "invalid_data");
  register_store::RecordEvent(call.state, "flaws", flaws);
  return Feedback(true, "success");
}

SimReply DeleteImageFolder(const ApiCall& call) {
  auto folder = call.request.Field("folder");
  auto bucket = call.request.Field("bucket");
  if (!folder || folder->empty() || !bucket || bucket->empty()) return Feedback(false, "invalid_data");
  register_store::RecordEvent(call.state, "deleted-folders",
                              {{"bucket", *bucket}, {"folder", *folder}, {"vehicle_id", IntField(call.request, "vehicle_id").value_or(0)}});
  return Feedback(true, "success");
}

// The staff member pairs with a client: the client's code is kept until it is read once.
SimReply SetVehicleRegisterCode(const ApiCall& call) {
  auto user = RequestUser(call.request);
  auto code = call.request.Field("code");
  if (!user || !code || code->size() != 20) return Feedback(false, "invalid_data");
  register_store::SetPairingCode(call.state, *code, *user);
  return Feedback(true, "code-saved");
}

SimReply ValidateVehicleRegisterCode(const ApiCall& call) {
  auto staff = RequestUser(call.request);
  auto code = call.request.Field("code");
  if (!staff || !code) return Feedback(false, "invalid_data");
  auto client = register_store::TakePairingCode(call.state, *code);
  if (!client) return Feedback(false, "invalid-code");
  auto user = register_store::PublicUser(call.state, call.data, *client);
  if (!user) return Feedback(false, "invalid-code");
  Json reply = SuccessFeedback(true, "code-valid");
  (*user)["vehicle_request_id"] = register_store::NextRequestId(call.state);
  reply["user"] = *user;
  return SimReply::Json(reply.dump());
}

SimReply SendContractToUser(const ApiCall& call) {
  auto registration = IntField(call.request, "vehicle_register_id");
  auto target = IntField(call.request, "target_user_id");
  if (!registration || !target || *target <= 0 || !call.state.Registration(*registration))
    return Feedback(false, "invalid_data");
  register_store::SetContract(call.state, *registration, "sent");
  return Feedback(true, "contract-sent");
}

SimReply SetContract(const ApiCall& call, const char* state, const char* message) {
  auto registration = IntField(call.request, "register_id");
  if (!registration || !call.state.Registration(*registration) || !RequestUser(call.request))
    return Feedback(false, "invalid_data");
  register_store::SetContract(call.state, *registration, state);
  if (std::string(state) == "accepted") {
    auto r = call.state.Registration(*registration);
    (*r)["contract_accepted"] = true;
    call.state.SaveRegistration(*r);
  }
  return Feedback(true, message);
}

SimReply CheckContractAccepted(const ApiCall& call) {
  auto registration = IntField(call.request, "register_id");
  if (!registration) return Feedback(false, "invalid_data");
  const bool accepted = register_store::Contract(call.state, *registration) == "accepted";
  return Feedback(accepted, accepted ? "contract-accepted" : "contract-not-accepted");
}

constexpr const char* RATES = "register.rates";

// A rating names a registration (a positive id) and one to five stars; the comment is optional and
// kept as absent (null) when the form leaves it out.
SimReply SendRate(const ApiCall& call) {
  auto registerId = IntField(call.request, "register_id");
  auto rate = IntField(call.request, "rate");
  if (!registerId || *registerId <= 0 || !rate || *rate < 1 || *rate > 5) {
    return Feedback(false, "invalid_data");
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
  return Feedback(true, "");
}

}  // namespace

nlohmann::ordered_json Ratings(SimState& state) {
  return state.WithSection(RATES, [](Json& section) { return section.is_array() ? section : Json::array(); });
}

void AddRegisterControls(ControlApi& control, SimState& state) {
  control.AddAction("GET", "rates", [&state](const SimRequest&) { return SimReply::Json(Ratings(state).dump()); });
  control.AddAction("GET", "registrations", [&state](const SimRequest&) {
    Json list = Json::array();
    for (Json& r : state.Registrations()) list.push_back(std::move(r));
    return SimReply::Json(list.dump());
  });
  control.AddAction("GET", "saves", [&state](const SimRequest&) {
    return SimReply::Json(register_store::Saves(state).dump());
  });
  control.AddAction("GET", "register-events", [&state](const SimRequest&) {
    return SimReply::Json(register_store::Events(state).dump());
  });
}

void RegisterVehicleRegisterEndpoints(EndpointRegistry& registry) {
  registry.Add("VehicleRegister/saveVehicleRegisterInfo", SaveVehicleRegisterInfo);
  registry.Add("VehicleRegister/saveDocuments", [](const ApiCall& c) { return SaveDocuments(c, "documents"); });
  registry.Add("VehicleRegister/registerPicturesFromGallery",
               [](const ApiCall& c) { return SaveDocuments(c, "gallery-pictures"); });
  registry.Add("VehicleRegister/createNewVehicle", CreateNewVehicle);
  registry.Add("VehicleRegister/getRegisterInfo", GetRegisterInfo);
  registry.Add("VehicleRegister/getAllActiveRegisters", GetAllActiveRegisters);
  registry.Add("VehicleRegister/getRegisterInfoByID", GetRegisterInfoByID);
  registry.Add("VehicleRegister/getRegisterInfoByVehicleID", GetRegisterInfoByVehicleID);
  registry.Add("VehicleRegister/setDeleted", SetDeleted);
  registry.Add("VehicleRegister/setRegisterFinished", SetRegisterFinished);
  registry.Add("VehicleRegister/updateARCurrentPhoto", UpdateARCurrentPhoto);
  registry.Add("VehicleRegister/SavePanoramicInterior", SavePanoramicInterior);
  registry.Add("VehicleRegister/registerVehicleGallery", RegisterVehicleGallery);
  registry.Add("VehicleRegister/registerVehicleFlaws", RegisterVehicleFlaws);
  registry.Add("VehicleRegister/deleteImageFolder", DeleteImageFolder);
  registry.Add("VehicleRegister/setVehicleRegisterCode", SetVehicleRegisterCode);
  registry.Add("VehicleRegister/validateVehicleRegisterCode", ValidateVehicleRegisterCode);
  registry.Add("VehicleRegister/sendContractToUser", SendContractToUser);
  registry.Add("VehicleRegister/setContractAccepted",
               [](const ApiCall& c) { return SetContract(c, "accepted", "contract-accepted"); });
  registry.Add("VehicleRegister/setContractRefused",
               [](const ApiCall& c) { return SetContract(c, "refused", "contract-refused"); });
  registry.Add("VehicleRegister/acceptRegisterContract",
               [](const ApiCall& c) { return SetContract(c, "accepted", "contract-accepted"); });
  registry.Add("VehicleRegister/checkContractAccepted", CheckContractAccepted);
  registry.Add("VehicleRegister/sendRate", SendRate);
  RegisterRegisterCatalogueEndpoints(registry);
}

}  // namespace operator_sim
