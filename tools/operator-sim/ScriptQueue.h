#pragma once

#include "tools/operator-sim/ScriptedReply.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// Scripted replies waiting per key (an API endpoint such as "Search/getVehicles", or host + path
// for the other services); each request takes the front one of its key.
class ScriptQueue {
 public:
  void Add(const std::string& key, std::vector<ScriptedReply> replies);
  std::optional<ScriptedReply> Take(const std::string& key);
  void Clear();

 private:
  std::mutex _mutex;
  std::map<std::string, std::deque<ScriptedReply>> _queues;
};

}  // namespace operator_sim
