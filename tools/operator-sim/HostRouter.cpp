#include "tools/operator-sim/HostRouter.h"

#include <algorithm>
#include <cctype>

namespace operator_sim {

void HostRouter::Add(std::string pattern, std::shared_ptr<HostService> service) {
  std::lock_guard lock(_mutex);
  _routes.push_back({std::move(pattern), std::move(service)});
}

std::shared_ptr<HostService> HostRouter::Find(const std::string& host) const {
  std::lock_guard lock(_mutex);
  for (const Route& route : _routes) {
    if (route.pattern == host) return route.service;
  }
  for (const Route& route : _routes) {
    if (!route.pattern.starts_with("*.")) continue;
    std::string_view suffix = std::string_view(route.pattern).substr(1);
    if (host.size() > suffix.size() && std::string_view(host).ends_with(suffix)) {
      return route.service;
    }
  }
  return nullptr;
}

std::string HostName(std::string_view header) {
  std::string host(header);
  if (host.starts_with("[")) {
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.rfind(':'); colon != std::string::npos) {
    host.resize(colon);
  }
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

}  // namespace operator_sim
