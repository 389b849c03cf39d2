#include "tools/operator-sim/endpoints/RegisterStore.h"

namespace operator_sim::register_store {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* SECTION = "register.store";
constexpr int FIRST_VEHICLE_ID = 5001;
constexpr int FIRST_REQUEST_ID = 801;

template <class F>
auto WithStore(SimState& state, F&& change) {
  return state.WithSection(SECTION, [&](Json& s) {
    if (s.is_null()) {
      s = Json::object();
      s["saves"] = Json::array();
      s["events"] = Json::object();
      s["codes"] = Json::object();
      s["contracts"] = Json::object();
      s["next_vehicle"] = FIRST_VEHICLE_ID;
      s["next_request"] = FIRST_REQUEST_ID;
    }
    return change(s);
  });
}

}  // namespace

void RecordSave(SimState& state, int id, bool created, const std::string& kind, const Json& envelope) {
  WithStore(state, [&](Json& s) {
    Json save;
    save["id"] = id;
    save["created"] = created;
    save["kind"] = kind;
    save["current_step"] = envelope["register_data"].value("current_step", 0);
    save["envelope"] = envelope;
    s["saves"].push_back(std::move(save));
  });
}

Json Saves(SimState& state) {
  return WithStore(state, [](Json& s) { return s["saves"]; });
}

void RecordEvent(SimState& state, const std::string& name, Json event) {
  WithStore(state, [&](Json& s) {
    Json& list = s["events"][name];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(event));
  });
}

Json Events(SimState& state) {
  return WithStore(state, [](Json& s) { return s["events"]; });
}

int NextVehicleId(SimState& state) {
  return WithStore(state, [](Json& s) {
    int id = s["next_vehicle"].get<int>();
    s["next_vehicle"] = id + 1;
    return id;
  });
}

int NextRequestId(SimState& state) {
  return WithStore(state, [](Json& s) {
    int id = s["next_request"].get<int>();
    s["next_request"] = id + 1;
    return id;
  });
}

void SetPairingCode(SimState& state, const std::string& code, int userId) {
  WithStore(state, [&](Json& s) { s["codes"][code] = userId; });
}

std::optional<int> TakePairingCode(SimState& state, const std::string& code) {
  return WithStore(state, [&](Json& s) -> std::optional<int> {
    Json& codes = s["codes"];
    if (!codes.contains(code)) return std::nullopt;
    int user = codes[code].get<int>();
    codes.erase(code);
    return user;
  });
}

void SetContract(SimState& state, int registrationId, const std::string& contractState) {
  WithStore(state, [&](Json& s) { s["contracts"][std::to_string(registrationId)] = contractState; });
}

std::string Contract(SimState& state, int registrationId) {
  return WithStore(state, [&](Json& s) {
    const std::string key = std::to_string(registrationId);
    return s["contracts"].contains(key) ? s["contracts"][key].get<std::string>() : std::string();
  });
}

std::optional<Json> PublicUser(SimState& state, const SampleData& data, int id) {
  std::optional<Json> found = state.WithSection("accounts", [&](Json& accounts) -> std::optional<Json> {
    if (!accounts.is_object() || !accounts.contains("users")) return std::nullopt;
    for (const Json& user : accounts["users"])
      if (user.value("id", 0) == id) return user;
    return std::nullopt;
  });
  if (!found)
    for (const Json& user : data.Users())
      if (user.value("id", 0) == id) found = user;
  if (found) (*found)["password"] = "";
  return found;
}

}  // namespace operator_sim::register_store
