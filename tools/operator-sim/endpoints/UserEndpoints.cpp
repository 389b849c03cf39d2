#include "tools/operator-sim/endpoints/Endpoints.h"

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// The current translation table: its version and where the media host serves it.
SimReply AppTranslation(const ApiCall& call) {
  if (call.request.Field("data") != "1") return SimReply::Status(400, "data must be 1");
  Json feedback;
  feedback["translate_version"] = call.state.TranslationVersion();
  feedback["translate_url"] = "https://media.localhost" + RequestPort(call.request) + call.state.TranslationPath();
  return SimReply::Json(feedback.dump());
}

}  // namespace

void RegisterUserEndpoints(EndpointRegistry& registry) {
  registry.Add("User/app_translation", AppTranslation);
}

}  // namespace operator_sim
