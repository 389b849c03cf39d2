#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>

namespace operator_sim {

// What the REST API's requests change: saved registrations, keyed by id. Reset empties it.
class SimState {
 public:
  // Stores the registration; an id of 0 or below is given the next free id. Returns the id.
  int SaveRegistration(nlohmann::ordered_json registration);
  std::optional<nlohmann::ordered_json> Registration(int id) const;
  void Reset();

 private:
  mutable std::mutex _mutex;
  std::map<int, nlohmann::ordered_json> _registrations;
  int _nextRegistrationId = 1;
};

}  // namespace operator_sim
