/*
 * Feeds literal JSON texts to JsonValue and to the depth-bounded parser and checks what comes
 * back. Reading has two stages: Parse either refuses the whole text or returns a root, and the
 * accessors then walk from that root and answer a mismatch with a null value, an empty container
 * or the caller's fallback. Two parameterized suites cover number ranges and refused texts, and
 * the depth tests hold the scan and the parser to the same limit. The cases share no mutable
 * state, so their order doesn't matter.
 */
#include <ostream>
#include <vector>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/model/DatabaseModel.h"
#include "core/model/JsonValue.h"
#include "platform/runtime/BoundedJson.h"

namespace {

using ::testing::ElementsAre;
using varko::JsonDepthWithin;
using varko::MAX_JSON_DEPTH;
using varko::ParseBoundedJson;

// The content field is itself JSON stored as text, so its inner quotes are escaped and reading it
// takes a second Parse. The keys of extra stand as z, a so that sorted output would be noticed.
constexpr const char* kNotifications = R"([
  {"id": 4, "type": 2, "viewed": false,
   "content": "{\"title\": \"Contrato\", \"mainText\": \"Assine\", \"action\": 2, \"registerId\": 31}"},
  {"id": 5, "type": 1, "viewed": true, "content": "", "extra": {"z": 1, "a": [1, 2.5, "x", null]}}
])";

TEST(JsonValue, WalksNestedListsAndDictionaries) {
  const auto root = JsonValue::Parse(kNotifications);
  ASSERT_TRUE(root);
  ASSERT_TRUE(root->IsList());
  ASSERT_EQ(root->Size(), 2u);
  const auto first = (*root)[0];
  EXPECT_TRUE(first.IsDictionary());
  EXPECT_EQ(first["id"].AsInt(), 4);
  // The fallback is the opposite of the stored false, so a false result can't come from a failed
  // lookup.
  EXPECT_FALSE(first["viewed"].AsBool(true));

  const auto content = JsonValue::Parse(first["content"].AsText());
  ASSERT_TRUE(content);
  EXPECT_EQ((*content)["title"].AsText(), "Contrato");
  EXPECT_EQ((*content)["action"].AsInt(), 2);
  EXPECT_EQ((*content)["registerId"].AsInteger(), 31);

  const auto extra = (*root)[1]["extra"];
  EXPECT_THAT(extra.Keys(), ElementsAre("z", "a"));
  const auto list = extra["a"].Elements();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].GetKind(), JsonValue::Kind::Number);
  EXPECT_DOUBLE_EQ(list[1].AsNumber(), 2.5);
  // A number with a fraction yields no integer rather than a truncated 2.
  EXPECT_FALSE(list[1].GetInteger().has_value());
  EXPECT_EQ(list[2].AsText(), "x");
  EXPECT_TRUE(list[3].IsNull());
  EXPECT_EQ(extra.Dump(), R"({"z":1,"a":[1,2.5,"x",null]})");
}

TEST(JsonValue, MissingAndMismatchedValuesGiveTheFallback) {
  const auto root = JsonValue::Parse(R"({"n": 7, "t": "7", "b": true, "l": [1]})");
  ASSERT_TRUE(root);
  EXPECT_TRUE((*root)["missing"].IsNull());
  // A failed lookup returns a null value that can be indexed again, by key or by position, so
  // callers can chain without checking each step.
  EXPECT_TRUE((*root)["missing"]["deeper"][3].IsNull());
  EXPECT_TRUE((*root)["l"][1].IsNull());
  EXPECT_TRUE((*root)[0].IsNull());
  // Kinds are not converted: the text "7" is not the number 7, and in the next lines the number 7
  // is neither text nor true.
  EXPECT_EQ((*root)["t"].AsInt(-1), -1);
  EXPECT_EQ((*root)["n"].AsText("none"), "none");
  EXPECT_EQ((*root)["n"].AsBool(false), false);
  EXPECT_EQ((*root)["b"].AsNumber(3.0), 3.0);
  EXPECT_FALSE((*root)["n"].Has("x"));
  EXPECT_TRUE(root->Has("l"));
  EXPECT_EQ((*root)["n"].Size(), 0u);
  EXPECT_TRUE((*root)["n"].Keys().empty());
  EXPECT_TRUE((*root)["n"].Entries().empty());
  EXPECT_TRUE(root->Elements().empty());
  EXPECT_EQ(JsonValue().Dump(), "null");
}

// integer is the expected 64-bit reading; asInt is the expected result of AsInt(-1), where -1
// stands for a refused value.
struct NumberCase {
  const char* text;
  std::optional<std::int64_t> integer;
  int asInt;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }

class JsonValueNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonValueNumbers, IntegersOutsideTheirRangeGiveNothing) {
  const auto value = JsonValue::Parse(GetParam().text);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetInteger(), GetParam().integer) << GetParam().text;
  EXPECT_EQ(value->AsInt(-1), GetParam().asInt) << GetParam().text;
}

// 42.0 has no fractional part and counts as 42. 2147483648 is one above the largest int, so
// GetInteger returns it while AsInt falls back; 9223372036854775808 is one above INT64_MAX, so
// both refuse it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonValueNumbers,
    ::testing::Values(NumberCase{"42", 42, 42}, NumberCase{"-42", -42, -42}, NumberCase{"42.0", 42, 42},
                      NumberCase{"4.2", std::nullopt, -1}, NumberCase{"2147483648", 2147483648LL, -1},
                      NumberCase{"9223372036854775807", INT64_MAX, -1},
                      NumberCase{"9223372036854775808", std::nullopt, -1},
                      NumberCase{"-9223372036854775809", std::nullopt, -1},
                      NumberCase{"123456789012345678901234567890", std::nullopt, -1}));

TEST(JsonValue, ReadsARecordFromADictionary) {
  const auto root = JsonValue::Parse(R"({"chat": {"id": 3, "message": "false", "message_type": 1}})");
  ASSERT_TRUE(root);
  const auto message = (*root)["chat"].As<DatabaseModel::DirectChatMessage>();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, 3);
  EXPECT_EQ(message->message, "false");
  EXPECT_FALSE((*root)["missing"].As<DatabaseModel::DirectChatMessage>().has_value());
}

// make is a plain function pointer, so the ten-megabyte text is built when its own case runs, not
// when the cases are registered.
struct BadTextCase {
  const char* name;
  std::string (*make)();
};

void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }

class JsonValueBadInput : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(JsonValueBadInput, GivesNothing) { EXPECT_FALSE(JsonValue::Parse(GetParam().make()).has_value()); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, JsonValueBadInput,
    ::testing::Values(BadTextCase{"Empty", [] { return std::string(); }},
                      BadTextCase{"NotJson", [] { return std::string("not json"); }},
                      BadTextCase{"OpenBrace", [] { return std::string("{"); }},
                      BadTextCase{"TruncatedList", [] { return std::string(R"({"a": [1, 2)"); }},
                      BadTextCase{"TwoValues", [] { return std::string("[1] [2]"); }},
                      BadTextCase{"TooDeep", [] { return std::string(300, '[') + std::string(300, ']'); }},
                      BadTextCase{"TenMegabytesOfBraces", [] { return std::string(10 * 1024 * 1024, '{'); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad text or number degrades only itself: invalid UTF-8 becomes U+FFFD and a number past a
// double's range reads as null (the field's empty value), the rest of the reply is kept.
TEST(JsonValue, BadBytesAndHugeNumbersDegradeOneValue) {
  struct Case {
    std::string text;
    std::string dumped;
  };
  // 0.0001e313 equals 1e309 and becomes null, while 0.001e310 equals 1e307 and is kept, so the
  // exponent alone doesn't decide. In C3 28 the second byte is an ordinary parenthesis, so just
  // the lead byte is replaced. 1e-400 underflows to 0.0, and 1e400 inside a text stays as written.
  const std::vector<Case> cases = {
      {"\"\xff\"", "\"\xEF\xBF\xBD\""},
      {"{\"a\":\"ok\xC3\x28ok\",\"b\":\"\xC3\xA9\",\"c\":2}", "{\"a\":\"ok\xEF\xBF\xBD(ok\",\"b\":\"\xC3\xA9\",\"c\":2}"},
      {"{\"price\":1e400,\"km\":5}", "{\"price\":null,\"km\":5}"},
      {"[-1E+400,0.0001e313,1e-400,1.7976931348623157e308]", "[null,null,0.0,1.7976931348623157e+308]"},
      {"[1.8e308,0.001e310]", "[null,1e+307]"},
      {"[" + std::string(400, '9') + "]", "[null]"},
      {"[99999999999999999999999]", "[9.999999999999999e+22]"},
      {"{\"t\":\"1e400 \\\" [[\"}", "{\"t\":\"1e400 \\\" [[\"}"},
  };
  for (const auto& c : cases) {
    const auto value = JsonValue::Parse(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(value->Dump(), c.dumped) << c.text;
  }
}

// Brackets inside texts and comments are not nesting; comments count only where allowed.
TEST(BoundedJson, DepthIsCountedAsTheParserReads) {
  const std::string deep = std::string(MAX_JSON_DEPTH + 1, '[') + std::string(MAX_JSON_DEPTH + 1, ']');
  const std::string atLimit = std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']');
  EXPECT_FALSE(JsonDepthWithin(deep));
  EXPECT_TRUE(JsonDepthWithin(atLimit));
  EXPECT_TRUE(JsonDepthWithin("[\"" + std::string(1000, '[') + "\\\"\"]"));
  EXPECT_TRUE(JsonDepthWithin("[1, // " + std::string(1000, '[') + "\n2] /* " + std::string(1000, '{') + " */", MAX_JSON_DEPTH, true));
  // Here the two slashes sit inside a text and start no comment, so the 1000 brackets after it
  // count.
  EXPECT_FALSE(JsonDepthWithin("[\"// \"" + std::string(1000, '['), MAX_JSON_DEPTH, true));
  EXPECT_TRUE(ParseBoundedJson(atLimit).is_array());
  EXPECT_TRUE(ParseBoundedJson(deep).is_discarded());
  EXPECT_TRUE(ParseBoundedJson<nlohmann::ordered_json>("{\"a\": 1 /* note */}", true).is_object());
}

TEST(JsonValue, NestingUpToTheLimitIsRead) {
  const auto text = std::string(JsonValue::MAX_DEPTH, '[') + std::string(JsonValue::MAX_DEPTH, ']');
  EXPECT_TRUE(JsonValue::Parse(text).has_value());
}

// The text null parses successfully to a null value, which differs from refused text, where Parse
// returns nothing.
TEST(JsonValue, ScalarsAtTheTopAreValues) {
  EXPECT_EQ(JsonValue::Parse("false")->GetBool(), false);
  EXPECT_EQ(JsonValue::Parse("\"x\"")->AsText(), "x");
  EXPECT_TRUE(JsonValue::Parse("null")->IsNull());
}

}  // namespace
