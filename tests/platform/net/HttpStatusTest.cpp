/*
 * Checks that a status code and its received status line become one error text of protocol, code
 * and reason.
 */
#include "platform/net/HttpStatus.h"

#include <gtest/gtest.h>

namespace platform::net {
namespace {

struct StatusCase {
  long status;
  std::string statusLine;
  std::string error;
};

class HttpStatusErrorTest : public testing::TestWithParam<StatusCase> {};

TEST_P(HttpStatusErrorTest, NamesCodeAndReason) {
  EXPECT_EQ(HttpStatusErrorText(GetParam().status, GetParam().statusLine), GetParam().error);
}

// A reason in the line is kept, without the line ending. "HTTP/2 503" has none, so the text is
// built from the code and starts with HTTP/1.1; 599 becomes Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpStatusErrorTest,
    testing::Values(
        StatusCase{500, "HTTP/1.1 500 Internal Server Error", "HTTP/1.1 500 Internal Server Error"},
        StatusCase{404, "HTTP/1.1 404 Not Found\r\n", "HTTP/1.1 404 Not Found"},
        StatusCase{418, "HTTP/1.1 418 I'm a teapot", "HTTP/1.1 418 I'm a teapot"},
        StatusCase{503, "HTTP/2 503", "HTTP/1.1 503 Service Unavailable"},
        StatusCase{502, "HTTP/1.1 502 ", "HTTP/1.1 502 Bad Gateway"},
        StatusCase{599, "", "HTTP/1.1 599 Unknown"}));

}  // namespace
}  // namespace platform::net
