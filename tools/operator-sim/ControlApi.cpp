#include "tools/operator-sim/ControlApi.h"

namespace operator_sim {

bool ControlApi::ParseScript(const std::string& body, std::string* key,
                             std::vector<ScriptedReply>* replies, std::string* error) {
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object() || !json.contains("endpoint") || !json["endpoint"].is_string() ||
      !json.contains("replies") || !json["replies"].is_array()) {
    *error = "expected {\"endpoint\": \"...\", \"replies\": [...]}";
    return false;
  }
  *key = json["endpoint"].get<std::string>();
  for (const auto& entry : json["replies"]) {
    auto reply = ScriptedReply::FromJson(entry, error);
    if (!reply) return false;
    replies->push_back(std::move(*reply));
  }
  return true;
}

void ControlApi::AddAction(const std::string& method, const std::string& action, Action handler) {
  std::lock_guard lock(_actionsMutex);
  _actions[{method, action}] = std::move(handler);
}

SimReply ControlApi::Handle(const SimRequest& request) {
  const std::string action = request.path.substr(std::string_view(CONTROL_PREFIX).size());
  if (action == "log" && request.method == "GET") {
    return SimReply::Json(RequestLog::ToJson(_log.Entries()).dump());
  }
  if (action == "script" && request.method == "POST") {
    std::string key, error;
    std::vector<ScriptedReply> replies;
    if (!ParseScript(request.body, &key, &replies, &error)) return SimReply::Status(400, error);
    _scripts.Add(key, std::move(replies));
    return SimReply::Json(R"({"success":true})");
  }
  if (action == "reset" && request.method == "POST") {
    _reset();
    return SimReply::Json(R"({"success":true})");
  }
  Action handler;
  {
    std::lock_guard lock(_actionsMutex);
    auto it = _actions.find({request.method, action});
    if (it != _actions.end()) handler = it->second;
  }
  if (handler) return handler(request);
  return SimReply::Status(404, "unknown control request");
}

}  // namespace operator_sim
