/*
 * Keeps requests in memory behind a mutex and turns copies of them into JSON. Add masks two named
 * fields of the form and query before storing, and Entries returns a snapshot, so ToJson can work
 * without the lock while other threads go on adding.
 */
#include "tools/operator-sim/RequestLog.h"

namespace operator_sim {

namespace {

// Starts as an array, so no fields give [] rather than null; pairs keep repeated names apart.
nlohmann::ordered_json Pairs(const SimFields& fields) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& [name, value] : fields) list.push_back({name, value});
  return list;
}

}  // namespace

void RequestLog::Add(SimRequest request) {
  // Secrets are never kept: a password or a reset token shows as hidden in the log.
  for (auto& [name, value] : request.form)
    if (name == "password" || name == "pass_token") value = HIDDEN;
  for (auto& [name, value] : request.query)
    if (name == "password" || name == "pass_token") value = HIDDEN;
  // The request is this call's own copy, so only the append needs the lock.
  std::lock_guard lock(_mutex);
  _entries.push_back(std::move(request));
}

std::vector<SimRequest> RequestLog::Entries() const {
  std::lock_guard lock(_mutex);
  return _entries;
}

void RequestLog::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

nlohmann::ordered_json RequestLog::ToJson(const std::vector<SimRequest>& entries) {
  auto list = nlohmann::ordered_json::array();
  for (const SimRequest& request : entries) {
    nlohmann::ordered_json entry;
    entry["host"] = request.host;
    entry["method"] = request.method;
    entry["path"] = request.path;
    entry["endpoint"] = request.endpoint;
    entry["query"] = Pairs(request.query);
    entry["form"] = Pairs(request.form);
    entry["headers"] = Pairs(request.headers);
    entry["body"] = request.body;
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace operator_sim
