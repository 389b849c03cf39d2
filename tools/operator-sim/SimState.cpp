#include "tools/operator-sim/SimState.h"

namespace operator_sim {

int SimState::SaveRegistration(nlohmann::ordered_json registration) {
  std::lock_guard lock(_mutex);
  int id = registration.contains("id") && registration["id"].is_number_integer()
               ? registration["id"].get<int>()
               : 0;
  if (id <= 0) {
    id = _nextRegistrationId++;
    registration["id"] = id;
  } else if (id >= _nextRegistrationId) {
    _nextRegistrationId = id + 1;
  }
  _registrations[id] = std::move(registration);
  return id;
}

std::optional<nlohmann::ordered_json> SimState::Registration(int id) const {
  std::lock_guard lock(_mutex);
  auto it = _registrations.find(id);
  if (it == _registrations.end()) return std::nullopt;
  return it->second;
}

void SimState::Reset() {
  std::lock_guard lock(_mutex);
  _registrations.clear();
  _nextRegistrationId = 1;
  _sections.clear();
}

}  // namespace operator_sim
