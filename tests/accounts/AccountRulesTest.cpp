/*
 * Runs the form checks and the device registration helpers directly on tables of input and
 * expected result, with no app, screen or network. A form check returns a text key, empty when the
 * input is accepted. Registration is covered in both directions: the fields built for a device and
 * the country read back from a reply, malformed and deeply nested replies included.
 */
#include <gtest/gtest.h>

#include "accounts/AccountValidation.h"
#include "accounts/DeviceRegistration.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {
namespace {

using DatabaseModel::CountryCode;

// The e-mail, password and name checks share one signature, so a plain function pointer lets a
// single table hold rows for all three.
struct ValidationCase {
  const char* what;
  std::string (*check)(std::string_view);
  std::string text;
  std::string key;
};

TEST(AccountValidation, FormRules) {
  // Password length counts characters, not bytes: "ção" takes 5 bytes in UTF-8 but is 3
  // characters, so it is refused as shorter than 4. For names the blank decides: "Ana " passes
  // where "Ana" does not, yet blanks alone count as empty.
  const std::vector<ValidationCase> cases = {
      {"empty e-mail", AccountValidation::EmailError, "", "empty-email"},
      {"e-mail without @", AccountValidation::EmailError, "ana.example.com", "invalid-email"},
      {"e-mail without domain dot", AccountValidation::EmailError, "ana@example", "invalid-email"},
      {"two addresses", AccountValidation::EmailError, "a@b.com b@c.com", "invalid-email"},
      {"upper-case e-mail", AccountValidation::EmailError, "Ana.Souza@Example.COM", ""},
      {"plain e-mail", AccountValidation::EmailError, "ana+x@mail.example.com", ""},
      {"empty password", AccountValidation::PasswordError, "", "empty-password"},
      {"3-character password", AccountValidation::PasswordError, "abc", "short-password"},
      {"3 accented characters", AccountValidation::PasswordError, "ção", "short-password"},
      {"4-character password", AccountValidation::PasswordError, "abcd", ""},
      {"empty name", AccountValidation::NameError, "", "empty-name"},
      {"blanks only", AccountValidation::NameError, "   ", "empty-name"},
      {"one word", AccountValidation::NameError, "Ana", "need-lastname"},
      {"two words", AccountValidation::NameError, "Ana Souza", ""},
      {"word and blank", AccountValidation::NameError, "Ana ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.key) << c.what;
}

TEST(AccountValidation, PhoneLengthFollowsTheCountry) {
  struct Case {
    CountryCode country;
    std::string phone;
    std::string key;
  };
  // Peru needs at least 9 digits, so 8 fail while 9 and 10 pass; 10 are too few for Brazil. The
  // value-initialised code and the unknown 7 are held to Brazil's length.
  const std::vector<Case> cases = {
      {CountryCode::PE, "987654321", ""},          {CountryCode::PE, "98765432", "need-ddd"},
      {CountryCode::PE, "9876543210", ""},
      {CountryCode::BR, "9876543210", "need-ddd"}, {CountryCode::BR, "11987654321", ""},
      {CountryCode{}, "9876543210", "need-ddd"},   {CountryCode{}, "11987654321", ""},
      {CountryCode{7}, "9876543210", "need-ddd"},  {CountryCode::BR, "", "empty-phone"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountValidation::PhoneError(c.phone, c.country), c.key)
        << static_cast<int>(c.country) << " " << c.phone;
  }
  EXPECT_EQ(AccountValidation::PhoneLength(CountryCode::PE), 9);
  EXPECT_EQ(AccountValidation::PhoneLength(CountryCode{}), 11);
}

TEST(DeviceRegistration, CountryInTheReply) {
  struct Case {
    const char* reply;
    bool readable;
    std::optional<CountryCode> country;
  };
  // A refusal without a country is readable and gives nullopt, while a malformed country makes the
  // whole reply unreadable. Numbers count bare or quoted: 2 gives Peru and the unknown 7 falls
  // back to Brazil.
  const std::vector<Case> cases = {
      {R"({"success":true,"message":"","ip":"1.2.3.4","country_code":"PE"})", true, CountryCode::PE},
      {R"({"success":true,"country_code":"BR"})", true, CountryCode::BR},
      {R"({"success":true,"country_code":2})", true, CountryCode::PE},
      {R"({"success":true,"country_code":7})", true, CountryCode::BR},
      {R"({"success":true,"country_code":"7"})", true, CountryCode::BR},
      {R"({"success":true,"country_code":"2"})", true, CountryCode::PE},
      {R"({"success":false,"message":"user_dont_exist"})", true, std::nullopt},
      {R"({"success":true,"country_code":"pe"})", false, std::nullopt},
      {R"({"success":true,"country_code":"Brazil"})", false, std::nullopt},
      {R"({"success":true,"country_code":1.5})", false, std::nullopt},
      {R"({"success":true,"country_code":1e30})", false, std::nullopt},
      {"not json", false, std::nullopt},
      {"[1,2]", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = DeviceRegistration::ReadReply(c.reply);
    ASSERT_EQ(read.has_value(), c.readable) << c.reply;
    if (read) {
      EXPECT_EQ(read->country, c.country) << c.reply;
    }
  }
}

// A reply nested 100,000 deep once overflowed the stack (a recursive copy of the parsed tree), at
// every start; past the depth limit it is unreadable, and one level less still reads.
TEST(DeviceRegistration, DeepReplyIsUnreadable) {
  std::string deep = R"({"success":true,"country_code":"PE","extra":)";
  for (int i = 0; i < 100000; ++i) deep += R"({"a":)";
  // Closes the 100,000 nested objects plus the outer one, so the brackets balance and depth is the
  // reason for the refusal.
  deep += "1" + std::string(100001, '}');
  EXPECT_FALSE(DeviceRegistration::ReadReply(deep).has_value());
  std::string limit = R"({"success":true,"country_code":"PE","extra":)";
  // Starts at 1 because the outer object is a level too: with a limit of 4, three arrays inside
  // one object make exactly 4. The closing brackets must match this count.
  for (int i = 1; i < MAX_JSON_DEPTH; ++i) limit += "[";
  limit += std::string(MAX_JSON_DEPTH - 1, ']') + "}";
  const auto read = DeviceRegistration::ReadReply(limit);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->country, CountryCode::PE);
}

TEST(DeviceRegistration, TwelveFieldsInOrder) {
  const DeviceInfo device{"id-hash", "bench", "Model X", "Linux 6.1", "CPU", 2400, 8, 16000};
  const auto fields = DeviceRegistration::Fields(device, -1, "1.0.0", "");
  const std::vector<SqlParameters::Pair> expected = {
      {"uuid", "id-hash"},         {"device_name", "bench"},       {"device_os_type", "1"},
      {"device_os_version", "Linux 6.1"}, {"device_model", "Model X"}, {"processor_type", "CPU"},
      {"processor_frequency", "2400"},    {"processor_count", "8"},    {"memory_size", "16000"},
      {"user_id", "-1"},                  {"app_version", "1.0.0"},    {"notification_token", ""},
  };
  // Comparing the list of pairs checks order as well as content; numbers must come out as text,
  // and an empty token still yields its field.
  EXPECT_EQ(fields.Pairs(), expected);
}

}  // namespace
}  // namespace varko
