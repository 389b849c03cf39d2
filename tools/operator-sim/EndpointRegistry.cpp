#include "tools/operator-sim/EndpointRegistry.h"

namespace operator_sim {

void EndpointRegistry::Add(const std::string& endpoint, EndpointHandler handler) {
  std::lock_guard lock(_mutex);
  _handlers[endpoint] = std::move(handler);
}

std::optional<EndpointHandler> EndpointRegistry::Find(const std::string& endpoint) const {
  std::lock_guard lock(_mutex);
  auto it = _handlers.find(endpoint);
  if (it == _handlers.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> EndpointRegistry::Names() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> names;
  for (const auto& [name, handler] : _handlers) names.push_back(name);
  return names;
}

}  // namespace operator_sim
