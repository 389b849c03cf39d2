/*
 * Keeps a first-in, first-out queue of scripted replies per key, with one mutex guarding the whole
 * map.
 */
#include "tools/operator-sim/ScriptQueue.h"

namespace operator_sim {

void ScriptQueue::Add(const std::string& key, std::vector<ScriptedReply> replies) {
  std::lock_guard lock(_mutex);
  auto& queue = _queues[key];
  for (ScriptedReply& reply : replies) queue.push_back(std::move(reply));
}

std::optional<ScriptedReply> ScriptQueue::Take(const std::string& key) {
  std::lock_guard lock(_mutex);
  auto it = _queues.find(key);
  // A drained queue stays in the map under its key, so both an unknown key and an empty queue mean
  // no script.
  if (it == _queues.end() || it->second.empty()) return std::nullopt;
  ScriptedReply reply = std::move(it->second.front());
  it->second.pop_front();
  return reply;
}

void ScriptQueue::Clear() {
  std::lock_guard lock(_mutex);
  _queues.clear();
}

}  // namespace operator_sim
