/*
 * Answers connectivity probes with fixed pages picked by exact path and keeps no state. The method
 * is checked before the path, so a POST gets 405 even for an unknown page, which otherwise gets
 * 404.
 */
#include "tools/operator-sim/StatusService.h"

namespace operator_sim {

SimReply StatusService::Handle(const SimRequest& request) {
  if (request.method != "GET" && request.method != "HEAD") return SimReply::Status(405, "GET only");
  if (request.path == "/online.html" || request.path == "/generate_204.html") {
    return SimReply::Text("<html><head><title>online</title></head><body>online</body></html>", "text/html");
  }
  if (request.path == "/ip.html") {
    return SimReply::Text("<html><head><title>Current IP Check</title></head><body>Current IP Address: 127.0.0.1</body></html>",
                          "text/html");
  }
  return SimReply::Status(404, "<html><body>not found</body></html>");
}

}  // namespace operator_sim
