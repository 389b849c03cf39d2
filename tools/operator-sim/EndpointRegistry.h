#pragma once

#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/SimState.h"
#include "tools/operator-sim/SimTypes.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace operator_sim {

// What an endpoint handler gets: the request, the sample data and the mutable state.
struct ApiCall {
  const SimRequest& request;
  const SampleData& data;
  SimState& state;
};

using EndpointHandler = std::function<SimReply(const ApiCall&)>;

// The REST API's endpoints by path ("Search/getVehicles"); each family registers its own.
class EndpointRegistry {
 public:
  void Add(const std::string& endpoint, EndpointHandler handler);
  // A copy, so the caller runs it without holding the registry's lock.
  std::optional<EndpointHandler> Find(const std::string& endpoint) const;
  // Every endpoint served, in order (a test that scripts them all).
  std::vector<std::string> Names() const;

 private:
  mutable std::mutex _mutex;
  std::map<std::string, EndpointHandler> _handlers;
};

}  // namespace operator_sim
