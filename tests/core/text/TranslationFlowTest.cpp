/*
 * Runs the translation download from end to end: a real application boots against the operator
 * simulator, asks for the current table version, fetches the table if needed and shows its texts.
 * Boot can be called several times in one test, and the persistent folder carries the cached table
 * and its version from one start to the next. Tests script the simulator's replies after Boot, let
 * the check settle, then compare the visible texts, the files on disk and the number of table
 * requests. The last tests cover the system language and a label that follows language changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/net/DownloadManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/text/TranslationStore.h"
#include "core/ui/ViewBase.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Text.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/OperatorSim.h"
#include "tools/operator-sim/TranslationTable.h"

namespace varko::test {
namespace {

namespace fs = std::filesystem;
using operator_sim::ScriptedReply;

const std::string TABLE_PATH = "/translation/app_translation.csv";
// Replies for the table are scripted under host plus path, whereas the version check is scripted
// under its endpoint name.
const std::string TABLE_KEY = "media.localhost" + TABLE_PATH;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the first match only and returns the text unchanged if there is none.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// The app booted against the simulator, any number of times in a row over one persistent folder,
// as successive starts of the application on one device.
class TranslationFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // A random name gives each test its own folder, so no cached table from another run can be
    // picked up.
    _persistent = fs::temp_directory_path() / ("varko-translation-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(_persistent);
  }
  void TearDown() override {
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot end the test
    // run.
    fs::remove_all(_persistent, ec);
  }

  // Starts the application; the announced version is `serverVersion`.
  void Boot(int serverVersion = operator_sim::SimState::DEFAULT_TRANSLATION_VERSION,
            const std::string& systemLanguage = "en_US.UTF-8") {
    // The previous application must be gone before the next one opens the same persistent folder.
    // Request counts also begin again at zero with each Boot, which the tests using TableGets rely
    // on.
    if (harness && harness->sim()) harness->sim()->Reset();
    harness.reset();
    AppHarness::Options o;
    o.scenesDir = fs::path(VARKO_TEST_DATA) / "scenes";
    o.startSimulator = true;
    o.persistentRoot = _persistent;
    harness = std::make_unique<AppHarness>(o);
    harness->registry().Register<ViewBase>("RecordingView");
    // Has to come before lm->Init() below, which takes its language from the device.
    harness->device().SetSystemLanguage(systemLanguage);
    ASSERT_TRUE(harness->Start("NavMain"));
    harness->sim()->State().SetTranslation(serverVersion);
    lm = harness->app()->GetLocalizationManager();
    queue = harness->app()->GetDownloadManager();
    ASSERT_NE(lm, nullptr);
    lm->Init();
  }

  bool Pump(const std::function<bool()>& predicate) {
    return harness->RunUntilNetworked(predicate);
  }

  // Runs the start-up check to its end and then until the table download (if any) has ended.
  void CheckAndSettle() {
    bool ended = false;
    lm->CheckLocalization([&ended] { ended = true; });
    ASSERT_TRUE(Pump([&] { return ended; }));
    // The check ends before the table has arrived, so a second wait is needed. Leaving the queue
    // marks the end of a download whether it worked or not; with no download queued the condition
    // holds at once.
    ASSERT_TRUE(Pump([&] { return !queue->Exists("LocalizationDownload"); }));
  }

  TranslationStore Store() const { return TranslationStore(harness->app()->GetFileManager()); }
  int StoredVersion() const { return LocalizationManager::CheckCurrentVersion(Store().StoredVersionText()); }
  fs::path Cached() const { return _persistent / LocalizationManager::TRANSLATION_FILENAME; }
  fs::path Partial() const { return _persistent / TranslationStore::DOWNLOAD_FILENAME; }
  int TableGets() const {
    int n = 0;
    for (const auto& r : harness->sim()->Log()) n += r.path == TABLE_PATH && r.method == "GET" ? 1 : 0;
    return n;
  }
  // Rebuilds the expected table from the built-in file and the overrides. A failed build gives
  // empty text, which then differs from the cached file.
  static std::string ServedTable() {
    return operator_sim::BuildTranslationTable(operator_sim::DefaultBuiltInTableFile(),
                                               operator_sim::DefaultMediaDir() / "translation/overrides.csv")
        .value_or("");
  }

  // Null until Boot. The two pointers below belong to the application inside the harness, so each
  // Boot replaces them and copies from an earlier start must not be kept.
  std::unique_ptr<AppHarness> harness;
  LocalizationManager* lm = nullptr;
  DownloadManager* queue = nullptr;

 private:
  fs::path _persistent;
};

TEST_F(TranslationFlowTest, NewerTableIsDownloadedCachedAndUsedAtTheNextStart) {
  Boot();
  EXPECT_EQ(lm->GetValue("home"), "Home");
  bool ended = false;
  lm->CheckLocalization([&ended] { ended = true; });
  ASSERT_TRUE(Pump([&] { return ended; }));
  // The check asked with its one field, and did not wait for the table.
  bool asked = false;
  for (const auto& r : harness->sim()->Log()) {
    if (r.endpoint != "User/app_translation") continue;
    asked = true;
    // Stops the test here if the form is empty, since the next lines index its first field.
    ASSERT_EQ(r.form.size(), 1u);
    EXPECT_EQ(r.form[0].first, "data");
    EXPECT_EQ(r.form[0].second, "1");
  }
  EXPECT_TRUE(asked);
  ASSERT_TRUE(Pump([&] { return !queue->Exists("LocalizationDownload"); }));
  // The new table takes effect in the running application as soon as the download ends, without a
  // restart.
  EXPECT_EQ(lm->GetValue("home"), "Start");
  EXPECT_EQ(StoredVersion(), 2);
  EXPECT_EQ(ReadAll(Cached()), ServedTable());
  // The download is written to a separate file first; it must be gone once the cached table is in
  // place.
  EXPECT_FALSE(fs::exists(Partial()));

  Boot();
  // A restart shows the built-in text until the check runs. The check then finds version 2 already
  // stored and takes up the cached table, so no table request follows.
  EXPECT_EQ(lm->GetValue("home"), "Home");
  CheckAndSettle();
  EXPECT_EQ(lm->GetValue("home"), "Start");
  EXPECT_EQ(TableGets(), 0);
  EXPECT_EQ(StoredVersion(), 2);
}

TEST_F(TranslationFlowTest, ServerFailureKeepsTheCachedTable) {
  Boot();
  CheckAndSettle();
  Boot();
  // Set after Boot, because Boot resets the simulator. The version is then unknown, and the cached
  // table must be used without asking for a new one.
  harness->sim()->Script("User/app_translation", {ScriptedReply::Status(500, "down")});
  CheckAndSettle();
  EXPECT_EQ(lm->GetValue("home"), "Start");
  EXPECT_EQ(TableGets(), 0);
}

// The served table has exactly the built-in keys, so no raw key shows after the first start; a
// key that a downloaded table lacks still reads from the built-in table.
TEST_F(TranslationFlowTest, KeysMissingFromTheDownloadedTableReadFromTheBuiltInOne) {
  Boot();
  CheckAndSettle();
  ASSERT_EQ(StoredVersion(), 2);
  // Takes the text before the first comma of every line, header included, so the comparison covers
  // the order of the keys as well.
  auto keysOf = [](const std::string& table) {
    std::vector<std::string> keys;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) keys.push_back(line.substr(0, line.find(',')));
    return keys;
  };
  EXPECT_EQ(keysOf(ReadAll(Cached())),
            keysOf(ReadAll(LocalizationManager::BuiltInTablePath(harness->context().config))));
  EXPECT_EQ(lm->GetValue("home-subtitle"), "Recent offers for you");
  EXPECT_EQ(lm->GetValue("home"), "Start");

  // Version 3 is above the stored 2, so the check downloads again. The scripted table holds the
  // key home and nothing else.
  Boot(3);
  harness->sim()->Script(TABLE_KEY, {ScriptedReply::Raw("key,pt_br,es_pe,en_us\nhome,Casa,Casa,House\n")});
  CheckAndSettle();
  EXPECT_EQ(lm->GetValue("home"), "House");
  EXPECT_EQ(lm->GetValue("home-subtitle"), "Recent offers for you");
  // Lookups by country reach the built-in table too, reading its Spanish column while the language
  // is English.
  EXPECT_EQ(lm->GetValueByCountry("home-subtitle", DatabaseModel::CountryCode::PE), "Ofertas recientes para ti");
  EXPECT_EQ(lm->GetValue("no-such-key"), "no-such-key");
}

// A cached table that no longer matches the digest stored with its version (a changed byte, a
// cut file, a missing one) is dropped with its version and downloaded again at the next check.
TEST_F(TranslationFlowTest, ACachedTableThatFailsItsDigestIsDownloadedAgain) {
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
  };
  const Damage damages[] = {
      {"changed byte",
       [](const fs::path& p) {
         std::string text = ReadAll(p);
         // Start and Stark have the same length, so the file size gives nothing away and only the
         // digest can reveal the change.
         text = Replace(text, "Start", "Stark");
         std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
       }},
      {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"removed", [](const fs::path& p) { fs::remove(p); }},
  };
  // The rounds share one folder. Each ends with a good version 2 in the cache, which is the state
  // the next one starts from.
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    Boot();
    CheckAndSettle();
    ASSERT_EQ(StoredVersion(), 2);
    damage.apply(Cached());

    Boot();
    EXPECT_EQ(lm->GetValue("home"), "Home");
    CheckAndSettle();
    // Counted since the second Boot: the damaged file costs exactly one new request.
    EXPECT_EQ(TableGets(), 1);
    EXPECT_EQ(lm->GetValue("home"), "Start");
    EXPECT_EQ(ReadAll(Cached()), ServedTable());
    EXPECT_EQ(StoredVersion(), 2);
  }
}

struct DownloadFault {
  const char* name;
  std::vector<ScriptedReply> replies;
};

// Every row is well formed and no key repeats, so size is what sets this table apart from an
// acceptable one.
std::string HugeTable() {
  std::string table = "key,pt_br,es_pe,en_us\n";
  table.reserve(20 * 1024 * 1024 + 64);
  for (int i = 0; table.size() < 20u * 1024 * 1024; ++i) {
    table += "key-" + std::to_string(i) + ",texto,texto,a text long enough to fill the table quickly\n";
  }
  return table;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from TranslationFlowTest.
class TranslationFaultTest : public TranslationFlowTest, public ::testing::WithParamInterface<DownloadFault> {};

// A good table of version 2 is cached; version 3 then fails to arrive or to parse: the table of
// version 2 stays in use and cached, no version 3 is stored, and the next start fetches it again.
TEST_P(TranslationFaultTest, FailedDownloadStoresNoVersionAndIsRetriedAtTheNextStart) {
  Boot(2);
  CheckAndSettle();
  ASSERT_EQ(StoredVersion(), 2);
  const std::string good = ReadAll(Cached());

  Boot(3);
  harness->sim()->Script(TABLE_KEY, GetParam().replies);
  CheckAndSettle();
  // At least one, because the number of attempts may differ from fault to fault and is not under
  // test.
  EXPECT_GE(TableGets(), 1);
  EXPECT_EQ(lm->GetValue("home"), "Start");
  EXPECT_EQ(StoredVersion(), 2);
  EXPECT_EQ(ReadAll(Cached()), good);
  EXPECT_FALSE(fs::exists(Partial()));

  Boot(3);
  // Differs from the cached version 2 in one word, so the text, the version and the file each
  // prove that the retry brought the new table.
  const std::string newer = Replace(ServedTable(), "Start", "Begin");
  harness->sim()->Script(TABLE_KEY, {ScriptedReply::Raw(newer)});
  CheckAndSettle();
  EXPECT_EQ(TableGets(), 1);
  EXPECT_EQ(lm->GetValue("home"), "Begin");
  EXPECT_EQ(StoredVersion(), 3);
  EXPECT_EQ(ReadAll(Cached()), newer);
}

// The faults strike at different stages: an error status, bytes that are no table, a quote left
// open before Casa, and a body of about twenty mebibytes. The names become part of the test names,
// where gtest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, TranslationFaultTest,
    ::testing::Values(
        DownloadFault{"ServerError", std::vector<ScriptedReply>(8, ScriptedReply::Status(500, "down"))},
        DownloadFault{"Garbage", {ScriptedReply::Garbage()}},
        DownloadFault{"BrokenQuote", {ScriptedReply::Raw("key,pt_br,es_pe,en_us\nhome,\"Casa,Casa,Home\n")}},
        DownloadFault{"TwentyMegabytes", {ScriptedReply::Raw(HugeTable())}}),
    [](const ::testing::TestParamInfo<DownloadFault>& info) { return std::string(info.param.name); });

TEST_F(TranslationFlowTest, FirstFailedDownloadKeepsTheBuiltInTable) {
  Boot();
  harness->sim()->Script(TABLE_KEY, {ScriptedReply::Garbage()});
  CheckAndSettle();
  EXPECT_EQ(lm->GetValue("home"), "Home");
  // With nothing cached earlier, a failed download must leave neither a version nor a file; a
  // stored version would make the next start skip the download.
  EXPECT_EQ(Store().StoredVersionText(), std::nullopt);
  EXPECT_FALSE(fs::exists(Cached()));

  Boot();
  CheckAndSettle();
  EXPECT_EQ(lm->GetValue("home"), "Start");
  EXPECT_EQ(StoredVersion(), 2);
}

// The last field is the expected text for the key yes, which proves that the chosen language
// reaches the lookups.
struct SystemLanguageCase {
  const char* systemLanguage;
  LocalizationManager::AppLanguage expected;
  const char* yes;
};

class SystemLanguageTest : public TranslationFlowTest, public ::testing::WithParamInterface<SystemLanguageCase> {};

TEST_P(SystemLanguageTest, LanguageFollowsTheSystemLanguage) {
  Boot(2, GetParam().systemLanguage);
  EXPECT_EQ(lm->CurrentLanguage(), GetParam().expected);
  EXPECT_EQ(lm->GetValue("yes"), GetParam().yes);
  EXPECT_TRUE(lm->WasInitialized());
}

INSTANTIATE_TEST_SUITE_P(Languages, SystemLanguageTest,
                         ::testing::Values(SystemLanguageCase{"pt_BR.UTF-8", LocalizationManager::AppLanguage::pt_br, "Sim"},
                                           SystemLanguageCase{"pt-PT", LocalizationManager::AppLanguage::pt_br, "Sim"},
                                           SystemLanguageCase{"es-PE", LocalizationManager::AppLanguage::es_pe, "Sí"},
                                           SystemLanguageCase{"es_MX", LocalizationManager::AppLanguage::es_pe, "Sí"},
                                           SystemLanguageCase{"de_DE.UTF-8", LocalizationManager::AppLanguage::en_us, "Yes"},
                                           SystemLanguageCase{"C", LocalizationManager::AppLanguage::en_us, "Yes"}));

TEST_F(TranslationFlowTest, LocalizeLabelFollowsALanguageChange) {
  Boot(2, "de_DE");
  Object* app = harness->Find("AppManager");
  ASSERT_NE(app, nullptr);
  Object* label = app->CreateChild("Label");
  Text* text = label->AddComponent<Text>();
  Localize* localize = label->AddComponent<Localize>();
  std::vector<std::string> shown;
  // Added before SetText so that the first translation is recorded too.
  localize->onTextChanged.AddListener([&shown](const std::string& t) { shown.push_back(t); });
  localize->SetText("back");
  EXPECT_EQ(text->text(), "Back");

  harness->device().SetSystemLanguage("pt_BR");
  // Calling Init again reads the changed device language, and the label updates without another
  // SetText because it keeps its key.
  lm->Init();
  EXPECT_EQ(text->text(), "Voltar");
  lm->ChangeLanguage(LocalizationManager::AppLanguage::es_pe);
  EXPECT_EQ(text->text(), "Volver");
  // One entry per change: a label that reported the same text twice would fail here.
  EXPECT_EQ(shown, (std::vector<std::string>{"Back", "Voltar", "Volver"}));
}

}  // namespace
}  // namespace varko::test
