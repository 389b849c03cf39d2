#pragma once

#include "tools/operator-sim/SimTypes.h"

namespace operator_sim {

// One virtual host of the simulator (the REST API, the media host, ...). Handle runs on the
// server's worker threads, so a service guards its own mutable state.
class HostService {
 public:
  virtual ~HostService() = default;
  virtual SimReply Handle(const SimRequest& request) = 0;
};

}  // namespace operator_sim
