#pragma once

#include "tools/operator-sim/HostService.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace operator_sim {

// Chooses the service of a request by its Host header. A pattern is an exact name
// ("api.localhost") or a wildcard for names below one ("*.api.localhost"); exact names win,
// then wildcards in the order they were added.
class HostRouter {
 public:
  void Add(std::string pattern, std::shared_ptr<HostService> service);
  std::shared_ptr<HostService> Find(const std::string& host) const;

 private:
  struct Route {
    std::string pattern;
    std::shared_ptr<HostService> service;
  };
  mutable std::mutex _mutex;
  std::vector<Route> _routes;
};

// The host name of a Host header value: lower case, port removed.
std::string HostName(std::string_view header);

}  // namespace operator_sim
