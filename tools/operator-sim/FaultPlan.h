#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// Faults aimed at the Nth request to a path: every request whose key (an API endpoint, or host +
// path elsewhere) starts with the fault's key is counted, and the Nth one meets the fault.
class FaultPlan {
 public:
  enum class Kind {
    Drop,   // the connection closed unanswered (an upload: as soon as its body starts to arrive)
    Reset,  // the same, as a transport would see a reset
    Stall,  // nothing read or answered for `ms`, then the connection cut
    Delay,  // the usual answer, `ms` late
  };
  struct Fault {
    std::string key;
    int nth = 1;
    Kind kind = Kind::Drop;
    int ms = 0;
    int seen = 0;
  };

  void Add(Fault fault);
  // Reads {"key", "nth" (from 1), "kind": "drop" | "reset" | "stall" | "delay", "ms"}.
  static std::optional<Fault> FromJson(const nlohmann::json& json, std::string* error);
  // Counts a request against every waiting fault; the fault it triggers, if any (used up).
  std::optional<Fault> Count(const std::string& key);
  // [{"key", "nth", "kind", "ms", "seen"}] of the faults still waiting.
  nlohmann::ordered_json Listing() const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<Fault> _faults;
};

}  // namespace operator_sim
