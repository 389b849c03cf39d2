#include "tools/operator-sim/endpoints/Endpoints.h"

#include "tools/operator-sim/TermsDocument.h"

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

// The address of the current terms for the form field "language" ("pt_br" or "es_pe"), as a JSON
// string with its slashes escaped, the way the operator's server writes it; the marker "false" for
// any other language.
SimReply GetCurrentTerms(const ApiCall& call) {
  const std::string language = call.request.Field("language").value_or("");
  if (language != "pt_br" && language != "es_pe") return SimReply::Text("false");
  std::string address = Json("https://media.localhost" + RequestPort(call.request) + TermsPath(language)).dump();
  std::string escaped;
  for (char c : address) {
    if (c == '/') escaped += '\\';
    escaped += c;
  }
  return SimReply::Json(escaped);
}

}  // namespace

void RegisterAppEndpoints(EndpointRegistry& registry) {
  registry.Add("App/getLatestVersionAndroid", GetLatestVersionAndroid);
  registry.Add("App/getCurrentTerms", GetCurrentTerms);
}

}  // namespace operator_sim
