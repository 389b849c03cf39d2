#include "tools/operator-sim/endpoints/BuyerControls.h"

#include "tools/operator-sim/endpoints/BuyerState.h"
#include "tools/operator-sim/endpoints/VehicleSearch.h"

namespace operator_sim {

namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

SimReply Bad(const std::string& text) { return SimReply::Status(400, text); }
SimReply Done(const Ordered& reply) { return SimReply::Json(reply.dump()); }

std::optional<Json> Body(const SimRequest& request) {
  Json body = Json::parse(request.body, nullptr, false);
  if (!body.is_object()) return std::nullopt;
  return body;
}

std::optional<int> IntOf(const Json& body, const char* key) {
  if (!body.contains(key) || !body[key].is_number_integer()) return std::nullopt;
  return body[key].get<int>();
}

std::optional<int> QueryInt(const SimRequest& request, const char* name) {
  for (const auto& [key, value] : request.query) {
    if (key == name) {
      try {
        return std::stoi(value);
      } catch (...) {
        return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

SimReply SetNotification(const SimRequest& request, const SampleData& data, SimState& state) {
  auto body = Body(request);
  if (!body || !IntOf(*body, "user_id")) return Bad(R"(expected {"user_id": n, "action": 0-4 | "content": ...})");
  std::string content;
  if (body->contains("content")) {
    const Json& given = (*body)["content"];
    content = given.is_string() ? given.get<std::string>() : given.dump();
  } else {
    int action = IntOf(*body, "action").value_or(0);
    if (action < 0 || action > 4) return Bad("action is 0 to 4");
    content = NotificationContent(action, *body, data);
  }
  return Done(buyer_state::AddNotification(state, *IntOf(*body, "user_id"), IntOf(*body, "type").value_or(1),
                                           std::move(content)));
}

SimReply SetBadThumbnail(const SimRequest& request, const SampleData& data, SimState& state) {
  auto body = Body(request);
  auto id = body ? IntOf(*body, "vehicle_id") : std::nullopt;
  if (!id || data.FindVehicle(*id) == nullptr || !(*body)["kind"].is_string()) {
    return Bad(R"(expected {"vehicle_id": a sample vehicle, "kind": "html" | "truncated" | "empty" | "none"})");
  }
  if (!buyer_state::SetBadThumbnail(state, *id, (*body)["kind"].get<std::string>())) return Bad("unknown kind");
  return Done(buyer_state::BadThumbnails(state));
}

SimReply SetRecents(const SimRequest& request, SimState& state) {
  auto body = Body(request);
  auto user = body ? IntOf(*body, "user_id") : std::nullopt;
  if (!user || !(*body)["recents"].is_array()) return Bad(R"(expected {"user_id": n, "recents": [ids]})");
  std::vector<int> ids;
  for (const auto& id : (*body)["recents"]) {
    if (id.is_number_integer()) ids.push_back(id.get<int>());
  }
  buyer_state::SetRecents(state, *user, ids);
  return Done(Ordered{{"recents", buyer_state::Recents(state, *user)}});
}

SimReply SearchCount(const SimRequest& request, const SampleData& data) {
  auto body = Body(request);
  if (!body) return Bad(R"(expected {"country": "BR" | "PE", "filters": {...} or its JSON text})");
  Ordered filters = Ordered::object();
  if (body->contains("filters")) {
    const Json& given = (*body)["filters"];
    auto parsed = VehicleSearch::ParseFilters(given.is_string() ? given.get<std::string>() : given.dump());
    if (!parsed) return Bad("filters is not a JSON object");
    filters = std::move(*parsed);
  }
  const std::string country = body->value("country", "BR") == "PE" ? "PE" : "BR";
  VehicleSearch search(data, country, std::move(filters));
  Ordered info = search.SearchInfo();
  Ordered ids = Ordered::array();
  for (const auto& entry : info["values"]) ids.push_back(entry["id"]);
  Ordered reply;
  reply["count"] = ids.size();
  reply["ids"] = std::move(ids);
  reply["min_value"] = info["min_value"];
  reply["max_value"] = info["max_value"];
  return Done(reply);
}

}  // namespace

std::string NotificationContent(int action, const Json& options, const SampleData& data) {
  const int vehicleId = options.value("vehicle_id", 0);
  const int target = options.value("target_user_id", options.value("user_id", 0));
  const SampleVehicle* vehicle = data.FindVehicle(vehicleId);
  const bool peru = vehicle != nullptr && vehicle->country == "PE";
  const std::string name = vehicle != nullptr ? vehicle->details.value("nome", "") : "";
  Ordered content;
  std::string title, text, button;
  switch (action) {
    case 1:
      title = peru ? "¡Bajó de precio!" : "Baixou o preço!";
      text = (peru ? "El " : "O ") + name + (peru ? " que viste tiene un nuevo precio." : " que você viu está com novo preço.");
      button = peru ? "ver oferta" : "ver oferta";
      break;
    case 2:
      title = "Contrato disponível";
      text = "O contrato do seu registro está pronto para aceite.";
      button = "abrir contrato";
      break;
    case 3:
      title = peru ? "Contrato de compraventa" : "Contrato de compra e venda";
      text = (peru ? "Revisa y acepta el contrato del " : "Revise e aceite o contrato do ") + name + ".";
      button = peru ? "ver contrato" : "ver contrato";
      break;
    case 4:
      title = peru ? "Término de retiro" : "Termo de retirada";
      text = (peru ? "Revisa y acepta el término de retiro del " : "Revise e aceite o termo de retirada do ") + name + ".";
      button = peru ? "ver término" : "ver termo";
      break;
    default:
      title = "Bem-vindo!";
      text = "Confira as ofertas novas da semana.";
      button = "ok";
      break;
  }
  content["title"] = options.value("title", title);
  content["mainText"] = options.value("main_text", text);
  content["confirmButtonText"] = options.value("button", button);
  if (action >= 1 && action <= 4) content["action"] = action;
  if (action == 1 || action == 3 || action == 4) content["vehicleId"] = vehicleId;
  if (action == 2) {
    const int registerId = options.value("register_id", 1);
    content["contractUrl"] = options.value(
        "contract_url", "https://contract.localhost/register/" + std::to_string(registerId) + ".pdf");
    content["registerId"] = registerId;
    content["requestId"] = options.value("request_id", 1);
  }
  if (action >= 2 && action <= 4) content["userId"] = target;
  return content.dump();
}

void AddBuyerControls(ControlApi& control, const SampleData& data, SimState& state) {
  control.AddAction("POST", "notifications",
                    [&data, &state](const SimRequest& r) { return SetNotification(r, data, state); });
  control.AddAction("GET", "notifications",
                    [&state](const SimRequest&) { return Done(buyer_state::AllNotifications(state)); });
  control.AddAction("GET", "favorites", [&state](const SimRequest& r) {
    if (auto user = QueryInt(r, "user_id")) return Done(Ordered(buyer_state::Favorites(state, *user)));
    return Done(buyer_state::AllFavorites(state));
  });
  control.AddAction("POST", "recents", [&state](const SimRequest& r) { return SetRecents(r, state); });
  control.AddAction("GET", "reports", [&state](const SimRequest&) { return Done(buyer_state::Reports(state)); });
  control.AddAction("POST", "bad-thumbnail",
                    [&data, &state](const SimRequest& r) { return SetBadThumbnail(r, data, state); });
  control.AddAction("GET", "bad-thumbnail",
                    [&state](const SimRequest&) { return Done(buyer_state::BadThumbnails(state)); });
  control.AddAction("POST", "search/count", [&data](const SimRequest& r) { return SearchCount(r, data); });
}

}  // namespace operator_sim
