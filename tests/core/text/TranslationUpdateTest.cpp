/*
 * Checks how a translation table is replaced by a newer one. A stored version text becomes a
 * number, BeginTranslationUpdate weighs it against the announced version and hands back a download
 * when one is due, and CompleteTranslationDownload takes the downloaded text and returns the
 * version to store. The two calls work as a pair on one manager, since completing with no download
 * pending applies nothing. No network is used: the tables are short CSV literals whose greeting
 * tells which one is in use.
 */
#include "core/text/LocalizationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace varko;

namespace {

using Announcement = LocalizationManager::TranslationAnnouncement;

constexpr const char* kBuiltIn = "key,pt_br,es_pe,en_us\ngreeting,Olá,Hola,Hello\n";
constexpr const char* kNewer = "key,pt_br,es_pe,en_us\ngreeting,Oi,Buenas,Hi\n";
// The quote opened before Oi is never closed, so the greeting row never ends and the import has to
// fail.
constexpr const char* kBroken = "key,pt_br,es_pe,en_us\ngreeting,\"Oi,Buenas,Hi\n";

TEST(TranslationVersionTest, StoredVersionReadsWholeDecimalsOnly) {
  struct Case {
    std::optional<std::string> content;
    int version;
  };
  // Text that is not one whole number fitting an int reads as 0, the same as no file, so an
  // announced version of 1 or more then counts as newer. Outer whitespace and a leading plus are
  // accepted: " 7\r\n" gives 7, but "12 3" gives 0.
  const std::vector<Case> cases = {
      {std::nullopt, 0}, {"5", 5},   {" 7\r\n", 7}, {"+8", 8},          {"", 0},
      {"abc", 0},        {"5.0", 0}, {"5a", 0},     {"99999999999", 0}, {"12 3", 0},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> content =
        c.content ? std::optional<std::string_view>(*c.content) : std::nullopt;
    EXPECT_EQ(LocalizationManager::CheckCurrentVersion(content), c.version)
        << (c.content ? *c.content : "<no file>");
  }
  EXPECT_EQ(LocalizationManager::CheckCurrentVersion(LocalizationManager::FormatVersion(42)), 42);
}

TEST(TranslationVersionTest, DownloadOnlyWhenServerAnnouncesAHigherVersion) {
  struct Case {
    const char* name;
    int stored;
    std::optional<Announcement> announced;
    bool download;
  };
  // A higher number is not enough: in the last row 5 beats 4, yet the empty address leaves nothing
  // to fetch.
  const std::vector<Case> cases = {
      {"ServerFailed", 3, std::nullopt, false},
      {"SameVersion", 5, Announcement{5, "https://media.localhost/t.csv"}, false},
      {"StoredHigher", 6, Announcement{5, "https://media.localhost/t.csv"}, false},
      {"Newer", 4, Announcement{5, "https://media.localhost/t.csv"}, true},
      {"FirstRun", 0, Announcement{1, "https://media.localhost/t.csv"}, true},
      {"NewerWithoutAddress", 4, Announcement{5, ""}, false},
  };
  for (const Case& c : cases) {
    LocalizationManager manager;
    const auto download = manager.BeginTranslationUpdate(c.stored, c.announced);
    EXPECT_EQ(download.has_value(), c.download) << c.name;
    if (download) {
      EXPECT_EQ(download->translate_url, c.announced->translate_url) << c.name;
    }
  }
}

class TranslationDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The built-in table goes in before Init picks pt-BR, so each test starts with greeting
    // reading "Olá".
    ASSERT_TRUE(_manager.ImportToDictionary(kBuiltIn));
    _manager.Init("pt-BR");
  }
  LocalizationManager _manager;
};

TEST_F(TranslationDownloadTest, VersionIsStoredOnlyAfterTheNewTableIsInUse) {
  ASSERT_TRUE(_manager.BeginTranslationUpdate(4, Announcement{5, "https://m.localhost/t.csv"}));
  EXPECT_EQ(_manager.GetValue("greeting"), "Olá");
  EXPECT_EQ(_manager.CompleteTranslationDownload(std::string_view(kNewer)), 5);
  EXPECT_EQ(_manager.GetValue("greeting"), "Oi");
  // The first completion used up the pending download, so the same valid table handed over again
  // yields no version.
  EXPECT_EQ(_manager.CompleteTranslationDownload(std::string_view(kNewer)), std::nullopt);
}

TEST_F(TranslationDownloadTest, FailedDownloadStoresNothing) {
  ASSERT_TRUE(_manager.BeginTranslationUpdate(4, Announcement{5, "https://m.localhost/t.csv"}));
  EXPECT_EQ(_manager.CompleteTranslationDownload(std::nullopt), std::nullopt);
  EXPECT_EQ(_manager.GetValue("greeting"), "Olá");
}

TEST_F(TranslationDownloadTest, UnparseableDownloadStoresNothingAndKeepsTable) {
  ASSERT_TRUE(_manager.BeginTranslationUpdate(4, Announcement{5, "https://m.localhost/t.csv"}));
  EXPECT_EQ(_manager.CompleteTranslationDownload(std::string_view(kBroken)), std::nullopt);
  EXPECT_EQ(_manager.GetValue("greeting"), "Olá");
  // The next check announces the same version again and downloads it again.
  EXPECT_TRUE(_manager.BeginTranslationUpdate(4, Announcement{5, "https://m.localhost/t.csv"}));
}

TEST_F(TranslationDownloadTest, NoDownloadPendingAppliesNothing) {
  // Stored 5 against announced 5 leaves nothing pending, so even a well-formed table is ignored
  // afterwards.
  EXPECT_FALSE(_manager.BeginTranslationUpdate(5, Announcement{5, "https://m.localhost/t.csv"}));
  EXPECT_EQ(_manager.CompleteTranslationDownload(std::string_view(kNewer)), std::nullopt);
  EXPECT_EQ(_manager.GetValue("greeting"), "Olá");
}

}  // namespace
