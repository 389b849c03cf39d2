#pragma once

#include "tools/operator-sim/RequestLog.h"
#include "tools/operator-sim/ScriptQueue.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace operator_sim {

// The simulator's own API under "/__sim/" on every host: GET log, POST script, POST reset.
class ControlApi {
 public:
  ControlApi(RequestLog& log, ScriptQueue& scripts, std::function<void()> reset)
      : _log(log), _scripts(scripts), _reset(std::move(reset)) {}
  SimReply Handle(const SimRequest& request);

  // Reads {"endpoint": key, "replies": [...]} into its key and replies.
  static bool ParseScript(const std::string& body, std::string* key,
                          std::vector<ScriptedReply>* replies, std::string* error);

  // A further control request: `method` on "/__sim/<action>".
  using Action = std::function<SimReply(const SimRequest&)>;
  void AddAction(const std::string& method, const std::string& action, Action handler);

 private:
  RequestLog& _log;
  ScriptQueue& _scripts;
  std::function<void()> _reset;
  std::mutex _actionsMutex;
  std::map<std::pair<std::string, std::string>, Action> _actions;
};

constexpr const char* CONTROL_PREFIX = "/__sim/";

}  // namespace operator_sim
