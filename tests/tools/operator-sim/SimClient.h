/*
 * Sends requests to a running simulator through the platform's HTTP client and hands back the
 * finished response, so tests can be written as plain sequential calls. App calls go under
 * /app_api/ as forms or JSON, control calls under /__sim/ on localhost, and they share one client.
 */
#pragma once

#include "tests/tools/operator-sim/SimTestServer.h"

#include <nlohmann/json.hpp>

namespace test_support {

// Requests to the simulator through the real HTTP layer.
class SimClient {
 public:
  // Keeps a reference to the server and takes the client's configuration from it, so the server
  // must be built first and outlive this object. Fixtures get that by declaring the server member
  // before the client.
  explicit SimClient(SimTestServer& server) : _server(server), _client(server.ClientConfig()) {}

  platform::net::HttpResponse PostForm(const std::string& endpoint,
                                       std::vector<platform::net::FormField> form,
                                       double timeoutSeconds = 10) {
    return PostFormTo("api.localhost", endpoint, std::move(form), timeoutSeconds);
  }
  platform::net::HttpResponse PostFormTo(const std::string& host, const std::string& endpoint,
                                         std::vector<platform::net::FormField> form,
                                         double timeoutSeconds = 10) {
    platform::net::HttpRequest request;
    request.method = platform::net::HttpMethod::Post;
    // The host goes into the URL, so a test can address another simulated host while the path
    // stays the same: Vehicle/getVehicle becomes /app_api/Vehicle/getVehicle.
    request.url = _server.Sim().Url(host, "/app_api/" + endpoint);
    request.form = std::move(form);
    request.timeoutSeconds = timeoutSeconds;
    return RunOne(_client, std::move(request));
  }
  platform::net::HttpResponse PutJson(const std::string& endpoint, const std::string& body) {
    platform::net::HttpRequest request;
    request.method = platform::net::HttpMethod::Put;
    request.url = _server.ApiUrl(endpoint);
    request.body = body;
    request.contentType = "application/json";
    request.timeoutSeconds = 10;
    return RunOne(_client, std::move(request));
  }
  platform::net::HttpResponse Control(platform::net::HttpMethod method, const std::string& action,
                                      const std::string& body = "") {
    platform::net::HttpRequest request;
    request.method = method;
    request.url = _server.Sim().Url("localhost", "/__sim/" + action);
    request.body = body;
    // An empty body, as in a GET of the log, is sent without a content type.
    request.contentType = body.empty() ? "" : "application/json";
    request.timeoutSeconds = 10;
    return RunOne(_client, std::move(request));
  }

 private:
  SimTestServer& _server;
  platform::net::HttpClient _client;
};

}  // namespace test_support
