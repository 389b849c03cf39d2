/*
 * Gathers the endpoint families into one registration call and holds the helpers that handlers use
 * to read request fields and build feedback replies.
 */
#include "tools/operator-sim/endpoints/Endpoints.h"

#include <charconv>

namespace operator_sim {

void RegisterAllEndpoints(EndpointRegistry& registry) {
  RegisterSearchEndpoints(registry);
  RegisterVehicleEndpoints(registry);
  RegisterVehicleContractEndpoints(registry);
  RegisterVehicleRegisterEndpoints(registry);
  RegisterUserEndpoints(registry);
  RegisterAccountEndpoints(registry);
  RegisterAppEndpoints(registry);
  RegisterFavoriteEndpoints(registry);
  RegisterChatEndpoints(registry);
  RegisterNotificationEndpoints(registry);
}

nlohmann::ordered_json SuccessFeedback(bool success, const std::string& message) {
  nlohmann::ordered_json feedback;
  feedback["success"] = success;
  feedback["message"] = message;
  return feedback;
}

std::string RequestCountry(const SimRequest& request) {
  auto country = request.Field("country");
  // Accepts either the code "PE" or the number "2"; the comparison is exact, so "pe" gives "BR".
  return country && (*country == "PE" || *country == "2") ? "PE" : "BR";
}

std::optional<int> IntField(const SimRequest& request, std::string_view name) {
  auto text = request.Field(name);
  if (!text) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The number must fill the whole field: "12" gives 12, while "12a", " 12", "+12", empty text and
  // values too large for an int give none.
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

std::string RequestPort(const SimRequest& request) {
  const std::string host = request.Header("Host").value_or("");
  const std::size_t colon = host.rfind(':');
  // A closing bracket after the last colon means the colon belongs to an IPv6 address: "[::1]" has
  // no port, while "[::1]:8443" gives ":8443".
  if (colon == std::string::npos || host.find(']', colon) != std::string::npos) return "";
  return host.substr(colon);
}

std::optional<int> RequestUser(const SimRequest& request) {
  auto id = IntField(request, "user_id");
  if (!id || *id <= 0) return std::nullopt;
  return id;
}

}  // namespace operator_sim
