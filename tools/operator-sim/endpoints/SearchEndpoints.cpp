#include "tools/operator-sim/endpoints/Endpoints.h"

#include <algorithm>
#include <climits>

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// The filter lists of the active search that the sample vehicles can answer, with the vehicle
// page key each one selects on.
struct FilterKey {
  const char* filter;
  const char* detailsKey;
};
constexpr FilterKey FILTER_KEYS[] = {
    {"brand", "marca_id"},   {"model", "modelo_id"},       {"year", "ano_modelo"},
    {"color", "cor_externa_id"}, {"fuel", "combustivel_id"}, {"gearbox", "cambio_id"},
};

bool Selected(const Json& filters, const char* key, int value) {
  if (!filters.contains(key) || !filters[key].is_array() || filters[key].empty()) return true;
  for (const auto& id : filters[key]) {
    if (id.is_number_integer() && id.get<int>() == value) return true;
  }
  return false;
}

bool Matches(const SampleVehicle& vehicle, const Json& filters) {
  for (const FilterKey& key : FILTER_KEYS) {
    if (!Selected(filters, key.filter, vehicle.details.value(key.detailsKey, 0))) return false;
  }
  return Selected(filters, "version", vehicle.versionId);
}

SimReply GetSearchInfo(const ApiCall& call) {
  Json filters = Json::object();
  if (auto text = call.request.Field("filters")) {
    filters = Json::parse(*text, nullptr, false);
    if (!filters.is_object()) return SimReply::Status(400, "filters is not a JSON object");
  }
  const std::string country = RequestCountry(call.request);
  Json values = Json::array();
  int minValue = INT_MAX, maxValue = 0, limitMin = INT_MAX, limitMax = 0;
  for (const SampleVehicle& vehicle : call.data.Vehicles()) {
    if (vehicle.country != country) continue;
    limitMin = std::min(limitMin, vehicle.Price());
    limitMax = std::max(limitMax, vehicle.Price());
    if (!Matches(vehicle, filters)) continue;
    minValue = std::min(minValue, vehicle.Price());
    maxValue = std::max(maxValue, vehicle.Price());
    Json entry;
    entry["id"] = vehicle.Id();
    entry["nome"] = vehicle.details.value("nome", "");
    values.push_back(std::move(entry));
  }
  Json list;
  list["values"] = std::move(values);
  list["int_values"] = Json::array();
  list["min_value"] = minValue == INT_MAX ? 0 : minValue;
  list["max_value"] = maxValue;
  list["limit_min_value"] = limitMin == INT_MAX ? 0 : limitMin;
  list["limit_max_value"] = limitMax;
  return SimReply::Json(list.dump());
}

SimReply GetVehicles(const ApiCall& call) {
  auto text = call.request.Field("vehicle_ids");
  if (!text) return SimReply::Status(400, "vehicle_ids missing");
  Json ids = Json::parse(*text, nullptr, false);
  if (!ids.is_object() || !ids.contains("int_values") || !ids["int_values"].is_array()) {
    return SimReply::Status(400, "vehicle_ids is not an id list");
  }
  Json results = Json::array();
  for (const auto& id : ids["int_values"]) {
    if (!id.is_number_integer()) continue;
    if (const SampleVehicle* vehicle = call.data.FindVehicle(id.get<int>())) {
      results.push_back(vehicle->Cell(false));
    }
  }
  Json list;
  list["results"] = std::move(results);
  return SimReply::Json(list.dump());
}

}  // namespace

void RegisterSearchEndpoints(EndpointRegistry& registry) {
  registry.Add("Search/getSearchInfo", GetSearchInfo);
  registry.Add("Search/getVehicles", GetVehicles);
}

}  // namespace operator_sim
