#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace operator_sim {

using SimFields = std::vector<std::pair<std::string, std::string>>;

// One request as the simulator received it.
struct SimRequest {
  std::string host;  // lower case, without the port
  std::string method;
  std::string path;
  std::string target;  // the request target as sent, still percent-encoded
  std::string endpoint;  // the path after "/app_api/", or empty
  SimFields query;
  SimFields headers;
  SimFields form;  // multipart fields in the order they arrived
  std::string body;  // the raw body of a request that is not a multipart form
  std::string contentType;
  int remotePort = 0;  // the client's side of the connection: requests on one connection share it

  // The first form field of that name, then the first query parameter.
  std::optional<std::string> Field(std::string_view name) const;
  std::optional<std::string> Header(std::string_view name) const;
};

// What the simulator answers; a delay comes first, a drop closes the connection unanswered.
struct SimReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  SimFields headers;
  int delayMs = 0;
  bool drop = false;
  // Sent without a length in pieces; with dripMs above 0, one byte every dripMs milliseconds.
  bool chunked = false;
  int dripMs = 0;
  // A long-lived stream: called again and again for the next piece (it may wait a little and give
  // nothing); false ends the stream with the connection cut.
  std::function<bool(std::string& out)> stream;

  static SimReply Json(std::string body) { return SimReply{200, std::move(body)}; }
  static SimReply Text(std::string body, std::string contentType = "text/plain") {
    SimReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
  }
  static SimReply Status(int status, std::string body) {
    SimReply reply = Text(std::move(body));
    reply.status = status;
    return reply;
  }
};

}  // namespace operator_sim
