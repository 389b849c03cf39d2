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

// The AR capture's standard tolerances (milliseconds, millimetres, degrees).
SimReply GetARStandardSettings(const ApiCall&) {
  Json settings;
  settings["time_to_take_a_photo"] = 750;
  settings["camera_photo_height"] = 1400;
  settings["margin_camera_distance"] = 50;
  settings["margin_camera_height"] = 25;
  settings["margin_camera_vertical_angle"] = 3;
  settings["margin_camera_horizontal_angle"] = 6;
  return SimReply::Json(settings.dump());
}

}  // namespace

void RegisterAppEndpoints(EndpointRegistry& registry) {
  registry.Add("App/getLatestVersionAndroid", GetLatestVersionAndroid);
  registry.Add("App/getCurrentTerms", GetCurrentTerms);
  registry.Add("App/getARStandardSettings", GetARStandardSettings);
}

}  // namespace operator_sim
