#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// The version check: the newest version, the environment and the country the server is set to.
SimReply GetLatestVersionAndroid(const ApiCall& call) {
  const SimState::AppVersion current = call.state.CurrentAppVersion();
  Json info;
  info["endpoint"] = current.environment;
  info["version"] = current.latestVersion;
  info["country_code"] = current.country;
  info["os_type"] = 1;
  return SimReply::Json(info.dump());
}

}  // namespace

void RegisterAppEndpoints(EndpointRegistry& registry) {
  registry.Add("App/getLatestVersionAndroid", GetLatestVersionAndroid);
}

}  // namespace operator_sim
