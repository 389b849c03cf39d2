#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace operator_sim {

// What the REST API's requests change: saved registrations, keyed by id. Reset empties it.
class SimState {
 public:
  // Stores the registration; an id of 0 or below is given the next free id. Returns the id.
  int SaveRegistration(nlohmann::ordered_json registration);
  std::optional<nlohmann::ordered_json> Registration(int id) const;
  // Runs `change` on the named state of an endpoint family (null at first) under the lock.
  template <class F>
  auto WithSection(const std::string& name, F&& change) {
    std::lock_guard lock(_mutex);
    return change(_sections[name]);
  }
  void Reset();

 private:
  mutable std::mutex _mutex;
  std::map<int, nlohmann::ordered_json> _registrations;
  int _nextRegistrationId = 1;
  std::map<std::string, nlohmann::ordered_json> _sections;
};

}  // namespace operator_sim
