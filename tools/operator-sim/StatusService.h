#pragma once

#include "tools/operator-sim/HostService.h"

namespace operator_sim {

// "status.localhost": the connectivity probes' pages. "/online.html" and "/generate_204.html"
// hold the marker "<title>online</title>" near their start; "/ip.html" echoes the caller's address
// as a public-address service does ("Current IP Address: 127.0.0.1").
class StatusService : public HostService {
 public:
  SimReply Handle(const SimRequest& request) override;
};

}  // namespace operator_sim
