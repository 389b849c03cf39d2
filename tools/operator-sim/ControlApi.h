#pragma once

#include "tools/operator-sim/RequestLog.h"
#include "tools/operator-sim/ScriptQueue.h"

#include <functional>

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

 private:
  RequestLog& _log;
  ScriptQueue& _scripts;
  std::function<void()> _reset;
};

constexpr const char* CONTROL_PREFIX = "/__sim/";

}  // namespace operator_sim
