/*
 * Checks the pure functions behind a database call, without a server: parameters to text and back,
 * a call to an HTTP request, and a response to the text a callback gets. The bool given to the
 * encoder and decoder picks between escaped form text and raw JSON text. Form text joins escaped
 * pairs with semicolons, so the round trip cases use values holding the separators themselves.
 */
#include "core/net/DatabaseCall.h"

#include <gtest/gtest.h>

namespace varko {
namespace {

using Pairs = std::vector<SqlParameters::Pair>;

SqlParameters Make(const Pairs& pairs) {
  SqlParameters p;
  for (const auto& [k, v] : pairs) p.Add(k, v);
  return p;
}

TEST(DatabaseCallEncode, FormValuesAreEscapedAndPairsKeepTheirOrder) {
  SqlParameters p = Make({{"user_id", "7"}, {"filters", R"({"a":"x;y=z"})"}});
  // The separators inside the value become %3B and %3D, so the semicolons and equals signs left in
  // the text are real separators.
  EXPECT_EQ(EncodeParameters(p, false), "user_id=7;filters=%7B%22a%22%3A%22x%3By%3Dz%22%7D");
  EXPECT_EQ(EncodeParameters(p, true), R"(user_id=7;filters={"a":"x;y=z"})");
  EXPECT_EQ(EncodeParameters(SqlParameters{}, false), "");
}

struct RoundTrip {
  std::string name;
  Pairs pairs;
};

class FormRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(FormRoundTrip, DecodingTheEncodedTextGivesEveryPairBackUnchanged) {
  // Compares the whole list of pairs, so order and empty values count as well.
  SqlParameters decoded = DecodeParameters(EncodeParameters(Make(GetParam().pairs), false), false);
  EXPECT_EQ(decoded.Pairs(), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormRoundTrip,
    testing::Values(RoundTrip{"Separators", {{"a", "x;y"}, {"b", "k=v;=;"}}},
                    RoundTrip{"Percent", {{"a", "100%"}, {"b", "%3B"}, {"c", "%"}}},
                    RoundTrip{"PlusAndSpace", {{"a", "1 + 1"}}},
                    RoundTrip{"NonAscii", {{"nome", "João Ñandú 車"}}},
                    RoundTrip{"EmptyValueInTheMiddle", {{"a", "1"}, {"email", ""}, {"c", "3"}}}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

TEST(DatabaseCallDecode, JsonTextSplitsOnlyAtTheFirstEquals) {
  // Everything after the first equals sign is the value: the semicolon does not start a new pair
  // and %41 is not turned into "A".
  SqlParameters p = DecodeParameters(R"(register={"k":"a=b;c","n":"%41"})", true);
  ASSERT_EQ(p.Count(), 1u);
  EXPECT_EQ(p.Pairs()[0], (SqlParameters::Pair{"register", R"({"k":"a=b;c","n":"%41"})"}));
}

TEST(DatabaseCallDecode, APieceWithoutEqualsIsAKeyWithAnEmptyValue) {
  SqlParameters p = DecodeParameters("a=1;lonely", false);
  EXPECT_EQ(p.Pairs(), (Pairs{{"a", "1"}, {"lonely", ""}}));
  EXPECT_TRUE(DecodeParameters("", false).Empty());
}

TEST(DatabaseCallRequest, FormLeavesOutPairsWithAnEmptyKeyOrValue) {
  DatabaseCall call;
  call.urlEndpoint = "https://api.localhost/app_api/X";
  call.httpMethod = "PUT";  // a form call posts whatever the method says
  // Four pairs go in and two come out: "email" has no value and "orphan" has no key. The rest keep
  // their order.
  call.parameters = Make({{"a", "1"}, {"email", ""}, {"", "orphan"}, {"b", "2"}});
  platform::net::HttpRequest request = BuildRequest(call, 15);
  EXPECT_EQ(request.method, platform::net::HttpMethod::Post);
  ASSERT_TRUE(request.form.has_value());
  ASSERT_EQ(request.form->size(), 2u);
  EXPECT_EQ((*request.form)[0].name, "a");
  EXPECT_EQ((*request.form)[1].name, "b");
  EXPECT_EQ(request.timeoutSeconds, 15);
}

TEST(DatabaseCallRequest, GetEscapesItsQuery) {
  DatabaseCall call;
  call.urlEndpoint = "https://api.localhost/app_api/X";
  call.httpMethod = "GET";
  call.parameters = Make({{"q", "a&b=c"}, {"n", "1"}});
  platform::net::HttpRequest request = BuildRequest(call, 15);
  EXPECT_EQ(request.method, platform::net::HttpMethod::Get);
  // The & and = inside the value are escaped, otherwise "a&b=c" would read as two parameters.
  EXPECT_EQ(request.url, "https://api.localhost/app_api/X?q=a%26b%3Dc&n=1");
  // With no parameters the URL must not end in a bare question mark.
  call.parameters.Clear();
  EXPECT_EQ(BuildRequest(call, 15).url, "https://api.localhost/app_api/X");
}

struct ReplyCase {
  std::string error;
  std::string body;
  std::string expected;
};

class DatabaseReplyText : public testing::TestWithParam<ReplyCase> {};

TEST_P(DatabaseReplyText, MapsTheLayerResultToTheCallbackText) {
  platform::net::HttpResponse response;
  response.error = GetParam().error;
  response.body = GetParam().body;
  // A response counts as ok exactly when it has no error text, so a case needs to give only the
  // error and the body.
  response.ok = response.error.empty();
  EXPECT_EQ(ReplyText(response), GetParam().expected);
}

// A timeout, a refused connection and an unresolved host all become "timeOut". Other errors keep
// their text behind "request-error: ", and the body, such as "boom", is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseReplyText,
    testing::Values(ReplyCase{"", "{\"success\":true}", "{\"success\":true}"}, ReplyCase{"", "", ""},
                    ReplyCase{"Request timeout", "", "timeOut"},
                    ReplyCase{"Cannot connect to destination host", "", "timeOut"},
                    ReplyCase{"Could not resolve host: nohost.invalid", "", "timeOut"},
                    ReplyCase{"HTTP/1.1 500 Internal Server Error", "boom",
                              "request-error: HTTP/1.1 500 Internal Server Error"},
                    ReplyCase{"Server returned nothing (no headers, no data)", "",
                              "request-error: Server returned nothing (no headers, no data)"}));

}  // namespace
}  // namespace varko
