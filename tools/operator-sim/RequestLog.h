#pragma once

#include "tools/operator-sim/SimTypes.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <vector>

namespace operator_sim {

// Every request received since the last reset, control requests excepted.
class RequestLog {
 public:
  // What a logged password or reset token reads.
  static constexpr const char* HIDDEN = "[hidden]";
  void Add(SimRequest request);
  std::vector<SimRequest> Entries() const;
  void Clear();

  // [{"host", "method", "path", "endpoint", "query", "form", "headers", "body"}, ...] with the
  // field lists as [[name, value], ...].
  static nlohmann::ordered_json ToJson(const std::vector<SimRequest>& entries);

 private:
  mutable std::mutex _mutex;
  std::vector<SimRequest> _entries;
};

}  // namespace operator_sim
