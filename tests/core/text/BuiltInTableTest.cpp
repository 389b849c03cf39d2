/*
 * Checks the translation table that ships with the application, so a bad edit of the CSV file
 * fails here. The fixture loads it twice: parsed directly into a TranslationTable, to inspect keys
 * and columns, and through a LocalizationManager, to check the texts handed out for each country.
 * A new key that the application depends on belongs in the key list below.
 */
#include "core/text/LocalizationManager.h"
#include "core/text/TranslationTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace varko;

namespace {

using CountryCode = DatabaseModel::CountryCode;

// The macro is joined to the path at compile time, so the build must define it as a quoted string.
const char* const kTablePath = VARKO_SOURCE_DIR "/assets/VarkoAppTranslate.csv";

// Binary mode keeps line ends as stored. A file that cannot be opened gives empty text here, not
// an error.
std::string ReadTable() {
  std::ifstream file(kTablePath, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class BuiltInTableTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
  // copies being loaded.
  void SetUp() override {
    TranslationTable::ParseResult parsed = TranslationTable::Parse(ReadTable());
    ASSERT_TRUE(parsed.table) << "line " << parsed.errorLine << ": " << parsed.error;
    // Moves the table out of the result, which is only valid after the assertion above has shown
    // that there is one.
    _table = std::move(*parsed.table);
    ASSERT_TRUE(_manager.LoadBuiltInTable(kTablePath)) << _manager.LastTableError();
  }
  TranslationTable _table;
  LocalizationManager _manager;
};

TEST_F(BuiltInTableTest, HasTheThreeLanguageColumnsInOrder) {
  EXPECT_EQ(_table.ColumnNames(), (std::vector<std::string>{"pt_br", "es_pe", "en_us"}));
}

TEST_F(BuiltInTableTest, EveryKeyHasAllThreeTextsWithoutBrokenEscapes) {
  // Without this check an empty table would pass, as the loops would have nothing to test.
  ASSERT_FALSE(_table.Keys().empty());
  for (const std::string& key : _table.Keys()) {
    for (const std::string_view column : TranslationTable::LANGUAGE_COLUMNS) {
      const std::string* text = _table.Find(column, key);
      // Stops before a null pointer is read. Only presence is required: an empty text would pass.
      ASSERT_NE(text, nullptr) << key << " has no " << column << " text";
      // A backslash that is still there after parsing would be shown to the user as it is.
      EXPECT_EQ(text->find('\\'), std::string::npos) << key << " " << column;
    }
  }
}

TEST_F(BuiltInTableTest, HoldsTheKeysTheApplicationAsksFor) {
  const std::vector<std::string> keys = {"connection-error",
                                         "server-error",
                                         "message-bad-network",
                                         "loading",
                                         "ddd",
                                         "currency-label",
                                         "simple-currency-label",
                                         "varko-whatsapp",
                                         "user-doubt-message",
                                         "logged-user-doubt-message",
                                         "login",
                                         "profile",
                                         "invalid-email",
                                         "empty-email",
                                         "empty-password",
                                         "short-password",
                                         "empty-name",
                                         "need-lastname",
                                         "empty-phone",
                                         "need-ddd",
                                         "email-already-exists",
                                         "user-already-exists",
                                         "invalid-user-error",
                                         "default-type-error",
                                         "user-not-registered",
                                         "message-session-expired",
                                         "generate-code-error",
                                         "send-sms-error",
                                         "message-wrong-value",
                                         "invalid-user-notification",
                                         "feature-not-available",
                                         "update-app-title",
                                         "update-app-message",
                                         "update-app-button"};
  // One column is enough here, because the test above already requires every key to have a text in
  // all three.
  for (const std::string& key : keys) {
    EXPECT_NE(_table.Find("en_us", key), nullptr) << key;
  }
}

TEST_F(BuiltInTableTest, CountryTextsFollowTheCountry) {
  EXPECT_EQ(_manager.GetValueByCountry("ddd", CountryCode::BR), "55");
  EXPECT_EQ(_manager.GetValueByCountry("ddd", CountryCode::PE), "51");
  for (const CountryCode country : {CountryCode::BR, CountryCode::PE}) {
    const std::string whatsapp = _manager.GetValueByCountry("varko-whatsapp", country);
    // Searching backwards from position 0 can only match at the start, so this means "begins
    // with": the Brazilian number must start with 55, the Peruvian one with 51.
    EXPECT_EQ(whatsapp.rfind(_manager.GetValueByCountry("ddd", country), 0), 0u) << whatsapp;
    // Digits only: a plus sign, blank or dash in the table fails here.
    EXPECT_EQ(whatsapp.find_first_not_of("0123456789"), std::string::npos) << whatsapp;
  }
  _manager.SetCountrySource([] { return CountryCode::PE; });
  // The bytes C2 A0 are a no-break space in UTF-8, which keeps symbol and amount on one line. The
  // literal is split because the digit 1 straight after \xA0 would be read as part of the hex
  // escape.
  EXPECT_EQ(_manager.FixCountryCurrency(1500),
            "S/\xC2\xA0"
            "1.500");
  // Replacing the source on the same manager must change the next result, so the country may not
  // be remembered from the first call.
  _manager.SetCountrySource([] { return CountryCode::BR; });
  EXPECT_EQ(_manager.FixCountryCurrency(1500),
            "R$\xC2\xA0"
            "1.500");
}

TEST_F(BuiltInTableTest, PlaceholderTextsKeepTheirPlaceholder) {
  for (const char* key : {"logged-user-doubt-message"}) {
    for (const std::string_view column : TranslationTable::LANGUAGE_COLUMNS) {
      const std::string* text = _table.Find(column, key);
      ASSERT_NE(text, nullptr) << key << " " << column;
      // The value is filled in at {0}; a translation without it would silently drop that value.
      EXPECT_NE(text->find("{0}"), std::string::npos) << key << " " << column;
    }
  }
}

}  // namespace
