/*
 * Drives LocalizationManager through small in-memory tables, without an application around it. The
 * fixture imports one table whose rows have chosen gaps, then Init picks a language and the
 * lookups show which column answers. Lookups by language fall back to English and then to the key,
 * while lookups by country skip English. Further tests check currency texts, refused downloads
 * that must leave the current table alone, a manager without a table, and observers that remove
 * themselves or others while being notified.
 */
#include "core/text/LocalizationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace varko;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using AppLanguage = LocalizationManager::AppLanguage;
using CountryCode = DatabaseModel::CountryCode;

// The two UTF-8 bytes of U+00A0. An ordinary space in the expected texts would look the same in a
// failure message but compare unequal.
constexpr const char* kNoBreakSpace = "\xC2\xA0";

// The gaps are deliberate: an empty cell counts as a missing text and triggers the fallbacks. In
// two-lines the doubled backslash puts a backslash and a letter n into the table, so the line
// break in the results comes from the import, not from this literal.
constexpr const char* kTable =
    "key,pt_br,es_pe,en_us\n"
    "greeting,Olá,Hola,Hello\n"
    "only-english,,,Only English\n"
    "no-english,Só português,,\n"
    "spanish-only,,Solo español,\n"
    "ddd,55,51,55\n"
    "currency-label,(R$),(S/),(R$)\n"
    "simple-currency-label,R$,S/,R$\n"
    "two-lines,Linha\\num,Línea<br>uno,Line\\none\n";

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // An ASSERT that fails in SetUp makes gtest skip the test body, so no test runs on an empty
  // dictionary.
  void SetUp() override { ASSERT_TRUE(_manager.ImportToDictionary(kTable)); }
  LocalizationManager _manager;
};

struct SystemLanguageCase {
  const char* systemLanguage;
  AppLanguage language;
};

// gtest finds this by argument-dependent lookup and uses it to name the case in failure messages.
void PrintTo(const SystemLanguageCase& c, std::ostream* os) {
  *os << c.systemLanguage;
}

class SystemLanguageTest : public ::testing::TestWithParam<SystemLanguageCase> {};

TEST_P(SystemLanguageTest, PicksLanguage) {
  EXPECT_EQ(LocalizationManager::LanguageFromSystem(GetParam().systemLanguage),
            GetParam().language);
}

// Region and encoding suffixes do not matter, and full language names work as well as codes. The
// case "port" gives English although "Portuguese" gives Portuguese, so matching on the first
// letters would be too loose. Unknown and empty names end at English.
INSTANTIATE_TEST_SUITE_P(Languages, SystemLanguageTest,
                         ::testing::Values(SystemLanguageCase{"pt", AppLanguage::pt_br},
                                           SystemLanguageCase{"pt-BR", AppLanguage::pt_br},
                                           SystemLanguageCase{"pt-PT", AppLanguage::pt_br},
                                           SystemLanguageCase{"pt_BR.UTF-8", AppLanguage::pt_br},
                                           SystemLanguageCase{"Portuguese", AppLanguage::pt_br},
                                           SystemLanguageCase{"es", AppLanguage::es_pe},
                                           SystemLanguageCase{"es-PE", AppLanguage::es_pe},
                                           SystemLanguageCase{"es-ES", AppLanguage::es_pe},
                                           SystemLanguageCase{"Spanish", AppLanguage::es_pe},
                                           SystemLanguageCase{"fr", AppLanguage::en_us},
                                           SystemLanguageCase{"de-DE", AppLanguage::en_us},
                                           SystemLanguageCase{"en-US", AppLanguage::en_us},
                                           SystemLanguageCase{"C", AppLanguage::en_us},
                                           SystemLanguageCase{"port", AppLanguage::en_us},
                                           SystemLanguageCase{"", AppLanguage::en_us}));

TEST_F(LocalizationManagerTest, FallsBackToEnglishThenToTheKey) {
  struct Case {
    const char* system;
    const char* key;
    const char* text;
  };
  // Two fallbacks in a row: for "es" and no-english the Spanish cell is empty, the English one
  // too, so the key comes back, although Portuguese has a text. Likewise "fr" selects English and
  // does not find the text of spanish-only.
  const std::vector<Case> cases = {
      {"es-PE", "greeting", "Hola"},      {"de-DE", "greeting", "Hello"},
      {"pt-BR", "greeting", "Olá"},       {"pt-BR", "only-english", "Only English"},
      {"es", "no-english", "no-english"}, {"fr", "spanish-only", "spanish-only"},
      {"pt", "absent-key", "absent-key"}, {"pt", "two-lines", "Linha\num"},
      {"es", "two-lines", "Línea\nuno"},
  };
  for (const Case& c : cases) {
    // Init may be called repeatedly; each call selects the language anew and keeps the imported
    // table.
    _manager.Init(c.system);
    EXPECT_EQ(_manager.GetValue(c.key), c.text) << c.system << " " << c.key;
  }
}

TEST_F(LocalizationManagerTest, CountryColumnIgnoresLanguageAndHasNoEnglishFallback) {
  for (const char* system : {"pt-BR", "es-PE", "de"}) {
    _manager.Init(system);
    EXPECT_EQ(_manager.GetValueByCountry("greeting", CountryCode::PE), "Hola") << system;
    EXPECT_EQ(_manager.GetValueByCountry("greeting", CountryCode::BR), "Olá") << system;
    EXPECT_EQ(_manager.GetValueByCountry("ddd", CountryCode::PE), "51") << system;
    // The Portuguese cell is empty and the English text exists, yet the key comes back: a country
    // lookup has no second column to try.
    EXPECT_EQ(_manager.GetValueByCountry("only-english", CountryCode::BR), "only-english");
  }
}

TEST_F(LocalizationManagerTest, CountryIsBrazilUntilSet) {
  EXPECT_EQ(_manager.Country(), CountryCode::BR);
  EXPECT_EQ(_manager.GetValueByCountry("ddd"), "55");
  // The source is asked without another Init, so the lookup below already reads the Peruvian
  // column: 51 instead of 55.
  _manager.SetCountrySource([] { return CountryCode::PE; });
  EXPECT_EQ(_manager.GetValueByCountry("ddd"), "51");
}

TEST(LocalizationManagerStaticTest, CountryLanguage) {
  EXPECT_EQ(LocalizationManager::GetCountryLanguage(CountryCode::PE), AppLanguage::es_pe);
  EXPECT_EQ(LocalizationManager::GetCountryLanguage(CountryCode::BR), AppLanguage::pt_br);
  EXPECT_EQ(LocalizationManager::GetCountryLanguage(static_cast<CountryCode>(7)),
            AppLanguage::pt_br);
  EXPECT_EQ(LocalizationManager::LanguageName(AppLanguage::es_pe), "es_pe");
}

// The amount keeps dots between thousands for Peru too, unlike CurrencyFormat::Peru(), which
// groups 1234567 with commas. Here the country changes just the symbol, and the second argument
// selects the label in brackets.
TEST_F(LocalizationManagerTest, CurrencyFollowsTheCountryNotTheLanguage) {
  _manager.Init("en-US");
  EXPECT_EQ(_manager.FixCountryCurrency(1500), std::string("R$") + kNoBreakSpace + "1.500");
  EXPECT_EQ(_manager.FixCountryCurrency(1500, true), std::string("(R$)") + kNoBreakSpace + "1.500");
  _manager.SetCountrySource([] { return CountryCode::PE; });
  EXPECT_EQ(_manager.FixCountryCurrency(1500, true), std::string("(S/)") + kNoBreakSpace + "1.500");
  EXPECT_EQ(_manager.FixCountryCurrency(1234567), std::string("S/") + kNoBreakSpace + "1.234.567");
  // The overload for text swaps each R$ it finds for the country's symbol and returns a text
  // without one unchanged.
  EXPECT_EQ(_manager.FixCountryCurrency("de R$ 10 a R$ 20"), "de S/ 10 a S/ 20");
  EXPECT_EQ(_manager.FixCountryCurrency("sem moeda"), "sem moeda");
}

// The label (R$) itself contains R$, so a replacement that searched its own output again would
// match forever. Two symbols in must give exactly two labels out, which requires the search to go
// on behind the inserted text.
TEST_F(LocalizationManagerTest, LabelHoldingTheSymbolIsReplacedOnce) {
  _manager.SetCountrySource([] { return CountryCode::BR; });
  EXPECT_EQ(_manager.FixCountryCurrency("R$R$", true), "(R$)(R$)");
}

TEST_F(LocalizationManagerTest, RefusedTableLeavesLastGoodTableInUse) {
  _manager.Init("pt-BR");
  EXPECT_FALSE(_manager.ApplyDownloadedTable(
      "key,pt_br,es_pe,en_us\ngreeting,Oi,Hola,Hi\nbroken,\"sem fim\n"));
  EXPECT_THAT(_manager.LastTableError(), HasSubstr("line 3"));
  EXPECT_EQ(_manager.GetValue("greeting"), "Olá");

  EXPECT_FALSE(_manager.ApplyDownloadedTable("key,pt_br\ngreeting,Oi\ngreeting,Olá de novo\n"));
  EXPECT_EQ(_manager.GetValue("greeting"), "Olá");

  // An accepted table replaces the imported one instead of merging with it, hence ddd now yields
  // its key. Success also clears the error left by the refusals.
  EXPECT_TRUE(_manager.ApplyDownloadedTable("key,pt_br,en_us\ngreeting,Oi,Hi\n"));
  EXPECT_EQ(_manager.GetValue("greeting"), "Oi");
  EXPECT_EQ(_manager.GetValue("ddd"), "ddd");
  EXPECT_EQ(_manager.LastTableError(), "");
}

TEST(LocalizationManagerNoTableTest, LookupsGiveTheKey) {
  LocalizationManager manager;
  EXPECT_FALSE(manager.HasTable());
  EXPECT_FALSE(manager.WasInitialized());
  EXPECT_EQ(manager.CurrentLanguage(), AppLanguage::pt_br);
  EXPECT_EQ(manager.GetValue("loading"), "loading");
  EXPECT_EQ(manager.GetValueByCountry("ddd"), "ddd");
  EXPECT_FALSE(manager.LoadBuiltInTable("/nonexistent/VarkoAppTranslate.csv"));
  EXPECT_FALSE(manager.HasTable());
}

TEST(LocalizationManagerObserverTest, LanguageChangesReachObserversInOrder) {
  LocalizationManager manager;
  std::vector<std::string> calls;
  std::vector<std::string> log;
  // The sink receives a view, so the line is copied into a string before the call returns.
  manager.SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
  const auto first = manager.AddLanguageObserver([&](AppLanguage language) {
    calls.push_back("first " + std::string(LocalizationManager::LanguageName(language)));
  });
  // The id is known only after registration, so it is declared first and captured by reference;
  // the observer reads it later, when it runs.
  LocalizationManager::ObserverId selfRemoving = 0;
  selfRemoving = manager.AddLanguageObserver([&](AppLanguage) {
    calls.push_back("once");
    manager.RemoveLanguageObserver(selfRemoving);
  });
  // This observer is registered after the one that removes it. It is still in the list when
  // notification begins, but must not be called once its predecessor has removed it.
  LocalizationManager::ObserverId removedByOther = 0;
  manager.AddLanguageObserver([&](AppLanguage) {
    calls.push_back("remover");
    manager.RemoveLanguageObserver(removedByOther);
  });
  removedByOther = manager.AddLanguageObserver([&](AppLanguage) { calls.push_back("removed"); });

  manager.Init("es-PE");
  EXPECT_TRUE(manager.WasInitialized());
  EXPECT_EQ(manager.CurrentLanguage(), AppLanguage::es_pe);
  EXPECT_THAT(calls, ElementsAre("first es_pe", "once", "remover"));
  EXPECT_THAT(log, ElementsAre("System Language: es-PE", "language changed to es_pe"));

  calls.clear();
  manager.RemoveLanguageObserver(first);
  // Only the remover is left. It asks again to remove an id that is already gone, which must have
  // no effect.
  manager.ChangeLanguage(AppLanguage::en_us);
  EXPECT_THAT(calls, ElementsAre("remover"));
}

}  // namespace
