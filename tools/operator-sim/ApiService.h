#pragma once

#include "tools/operator-sim/EndpointRegistry.h"
#include "tools/operator-sim/HostService.h"

namespace operator_sim {

// The operator's REST API: every endpoint lives under "/app_api/"; an unknown one answers 404.
class ApiService : public HostService {
 public:
  ApiService(const SampleData& data, SimState& state, const EndpointRegistry& registry)
      : _data(data), _state(state), _registry(registry) {}
  SimReply Handle(const SimRequest& request) override;

 private:
  const SampleData& _data;
  SimState& _state;
  const EndpointRegistry& _registry;
};

}  // namespace operator_sim
