/*
 * Checks percent escaping in both directions on one table, so each pair must also survive the way
 * back.
 */
#include "platform/net/UrlEscape.h"

#include <gtest/gtest.h>

namespace platform::net {
namespace {

struct EscapeCase {
  std::string plain;
  std::string escaped;
};

class UrlEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(UrlEscapeTest, EscapesAndRoundTrips) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(UrlEscape(c.plain), c.escaped);
  EXPECT_EQ(UrlUnescape(c.escaped), c.plain);
}

// Escaping goes byte by byte: the UTF-8 pair c3 a3 becomes %C3%A3. The explicit length 3 keeps the
// zero byte, where a plain literal would end at "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlEscapeTest,
    testing::Values(EscapeCase{"", ""}, EscapeCase{"AZaz09-._~", "AZaz09-._~"},
                    EscapeCase{"a b;c=d&e", "a%20b%3Bc%3Dd%26e"},
                    EscapeCase{R"({"brand":[1,2]})", "%7B%22brand%22%3A%5B1%2C2%5D%7D"},
                    EscapeCase{"S\xc3\xa3o Jos\xc3\xa9", "S%C3%A3o%20Jos%C3%A9"},
                    EscapeCase{"+55 11", "%2B55%2011"},
                    EscapeCase{std::string("a\0b", 3), "a%00b"}));

// A percent sign without two hex digits after it passes through unchanged and is no error.
TEST(UrlUnescape, KeepsPlusAndBrokenSequences) {
  EXPECT_EQ(UrlUnescape("a+b"), "a+b");
  EXPECT_EQ(UrlUnescape("100%"), "100%");
  EXPECT_EQ(UrlUnescape("%zz"), "%zz");
}

}  // namespace
}  // namespace platform::net
