#include "tools/operator-sim/ApiService.h"

namespace operator_sim {

SimReply ApiService::Handle(const SimRequest& request) {
  if (request.endpoint.empty()) return SimReply::Status(404, "not an API path");
  auto handler = _registry.Find(request.endpoint);
  if (!handler) return SimReply::Status(404, "unknown endpoint " + request.endpoint);
  return (*handler)(ApiCall{request, _data, _state});
}

}  // namespace operator_sim
