#include "tools/operator-sim/endpoints/BuyerState.h"
#include "tools/operator-sim/endpoints/Endpoints.h"
#include "tools/operator-sim/endpoints/VehicleSearch.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// Runs `answer` on the search of the request's filters and country; 400 when "filters" is not a
// JSON object.
SimReply WithSearch(const ApiCall& call, const std::function<Json(const VehicleSearch&)>& answer) {
  auto filters = VehicleSearch::ParseFilters(call.request.Field("filters"));
  if (!filters) return SimReply::Status(400, "filters is not a JSON object");
  VehicleSearch search(call.data, RequestCountry(call.request), std::move(*filters));
  return SimReply::Json(answer(search).dump());
}

SimReply GetSearchInfo(const ApiCall& call) {
  return WithSearch(call, [](const VehicleSearch& s) { return s.SearchInfo(); });
}

SimReply GetFullSearchCategoryInfo(const ApiCall& call) {
  const bool names = call.request.Field("get_names").value_or("1") != "0";
  return WithSearch(call, [names](const VehicleSearch& s) { return s.FullCategories(names); });
}

SimReply GetOptionals(const ApiCall& call) {
  return WithSearch(call, [](const VehicleSearch& s) { return s.Optionals(); });
}

SimReply GetModels(const ApiCall& call) {
  return WithSearch(call, [](const VehicleSearch& s) { return s.Models(); });
}

SimReply GetVersions(const ApiCall& call) {
  return WithSearch(call, [](const VehicleSearch& s) { return s.Versions(); });
}

SimReply GetVehicles(const ApiCall& call) {
  auto text = call.request.Field("vehicle_ids");
  if (!text) return SimReply::Status(400, "vehicle_ids missing");
  Json ids = Json::parse(*text, nullptr, false);
  if (!ids.is_object() || !ids.contains("int_values") || !ids["int_values"].is_array()) {
    return SimReply::Status(400, "vehicle_ids is not an id list");
  }
  const std::optional<int> user = RequestUser(call.request);
  Json results = Json::array();
  for (const auto& id : ids["int_values"]) {
    if (!id.is_number_integer()) continue;
    if (const SampleVehicle* vehicle = call.data.FindVehicle(id.get<int>())) {
      bool favorite = user && buyer_state::IsFavorite(call.state, *user, vehicle->Id());
      results.push_back(vehicle->Cell(favorite));
    }
  }
  Json list;
  list["results"] = std::move(results);
  return SimReply::Json(list.dump());
}

// The feed of recent offers: every listed vehicle of the country, the newest first.
SimReply GetLastVehicles(const ApiCall& call) {
  VehicleSearch search(call.data, RequestCountry(call.request), Json::object());
  auto matches = search.Matches();
  Json values = Json::array();
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    values.push_back(Json{{"id", (*it)->Id()}, {"nome", (*it)->details.value("nome", "")}});
  }
  Json list = search.SearchInfo();
  list["values"] = std::move(values);
  return SimReply::Json(list.dump());
}

// The signed-in user's own listed vehicles, or the marker "no-vehicles".
SimReply GetUserVehicles(const ApiCall& call) {
  const std::optional<int> user = RequestUser(call.request);
  Json results = Json::array();
  if (user) {
    for (const SampleVehicle& vehicle : call.data.Vehicles()) {
      if (vehicle.details.value("app_user_id", 0) == *user) results.push_back(vehicle.Cell(false));
    }
  }
  if (results.empty()) return SimReply::Text("no-vehicles");
  Json list;
  list["results"] = std::move(results);
  return SimReply::Json(list.dump());
}

}  // namespace

void RegisterSearchEndpoints(EndpointRegistry& registry) {
  registry.Add("Search/getSearchInfo", GetSearchInfo);
  registry.Add("Search/getFullSearchCategoryInfo", GetFullSearchCategoryInfo);
  registry.Add("Search/getOptionals", GetOptionals);
  registry.Add("Search/getModels", GetModels);
  registry.Add("Search/getVersions", GetVersions);
  registry.Add("Search/getVehicles", GetVehicles);
  registry.Add("Search/getLastVehicles", GetLastVehicles);
  registry.Add("Search/getUserVehicles", GetUserVehicles);
}

}  // namespace operator_sim
