/*
 * Gives tests a fixture that sends form posts and control requests to a simulator of its own and
 * returns the parsed replies. A failed check in either helper is recorded but does not end the
 * test, so the caller carries on with whatever was parsed.
 */
#pragma once

#include "tests/tools/operator-sim/SimClient.h"

#include <gtest/gtest.h>

namespace test_support {

// A simulator with a client whose replies are read as JSON (discarded when they are not).
class SimJsonTest : public testing::Test {
 protected:
  nlohmann::ordered_json Post(const std::string& endpoint, std::vector<platform::net::FormField> form) {
    auto response = client.PostForm(endpoint, std::move(form));
    EXPECT_TRUE(response.ok) << endpoint << ": " << response.error;
    return nlohmann::ordered_json::parse(response.body, nullptr, false);
  }
  // Demands status 200, so a test that expects a refusal has to call client.Control itself.
  nlohmann::ordered_json Control(platform::net::HttpMethod method, const std::string& action,
                                 const std::string& body = "") {
    auto response = client.Control(method, action, body);
    EXPECT_EQ(response.status, 200) << action << ": " << response.body;
    return nlohmann::ordered_json::parse(response.body, nullptr, false);
  }
  SimTestServer server;
  // Must stay below server: members are built in order and destroyed in reverse, so the client is
  // gone before the server it was made from.
  SimClient client{server};
};

}  // namespace test_support
