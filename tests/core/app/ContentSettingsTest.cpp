/*
 * Checks how a list of texture handles is cleared, how one saved flag reaches a later app run, and
 * how the two standard error texts follow the chosen language. The texture test needs only a bare
 * Runtime; the other two start an app through the fixture's Boot and reach the managers through
 * its runtime. The settings test carries the saved file from the first harness to the second as
 * text in a local string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/SettingsManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/ViewBase.h"
#include "tests/support/AppHarness.h"

using namespace varko;
using platform::media::Texture;
using platform::media::TextureHandle;

namespace {

TEST(ContentManagerTest, ClearTextureArrayDestroysTheLiveEntriesAndSkipsDestroyedOrEmptyOnes) {
  auto clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime runtime(clock, device, ".");
  TextureHandle live = TextureHandle::Create(Texture(2, 2));
  TextureHandle gone = TextureHandle::Create(Texture(1, 1));
  gone.Destroy();
  // The list mixes two live textures, an empty handle and one already destroyed. A clear that
  // stopped at an unusable entry would leave the last texture alive.
  std::vector<TextureHandle> textures = {live, {}, gone, TextureHandle::Create(Texture(3, 3))};
  TextureHandle kept = live;
  ContentManager::ClearTextureArray(runtime, &textures);
  for (const auto& t : textures) EXPECT_FALSE(t);
  EXPECT_FALSE(kept) << "every copy of a destroyed texture reads as empty";
  EXPECT_EQ(ContentManager::cleanMemoryCount(runtime), 1);
  ContentManager::ClearTextureArray(runtime, nullptr, false);
  // The first clear raised the count to 1; the second passes a null list and false, and must
  // neither fail nor count.
  EXPECT_EQ(ContentManager::cleanMemoryCount(runtime), 1);
}

// Two app runs sharing one persistent folder: what the first saves, the second reads; each run
// starts from its own context, so nothing needs resetting between them.
class SettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<test::AppHarness> Boot() {
    auto h = test::AppHarness::StartFixture(false);
    EXPECT_NE(h, nullptr);
    return h;
  }
};

TEST_F(SettingsTest, AbsentFileKeepsFalseAndASavedTrueIsReadAtTheNextStart) {
  std::string savedFile;
  {
    auto first = Boot();
    Runtime& rt = first->runtime();
    SettingsManager::LoadSettings(rt);
    EXPECT_FALSE(SettingsManager::settings(rt).chatInstructionViewed);
    // Loading must not create the file, or the later existence check would prove nothing about
    // SaveSettings.
    EXPECT_FALSE(std::filesystem::exists(first->persistentRoot() / "settings.varko"));
    SettingsManager::settings(rt).chatInstructionViewed = true;
    ASSERT_TRUE(SettingsManager::SaveSettings(rt));
    std::filesystem::path saved = first->persistentRoot() / "settings.varko";
    ASSERT_TRUE(std::filesystem::exists(saved));
    auto raw = first->app()->GetFileManager()->LoadTextFile("settings", "", false, false, "varko");
    EXPECT_EQ(raw.text.find("chatInstructionViewed"), std::string::npos) << "the file is enciphered";
    savedFile = raw.text;
  }
  auto second = Boot();
  EXPECT_FALSE(SettingsManager::settings(second->runtime()).chatInstructionViewed) << "a new run starts clean";
  { std::ofstream(second->persistentRoot() / "settings.varko", std::ios::binary) << savedFile; }
  // The temporary ofstream above closes at the end of its statement, so the whole text is on disk
  // before this read.
  SettingsManager::LoadSettings(second->runtime());
  EXPECT_TRUE(SettingsManager::settings(second->runtime()).chatInstructionViewed);
}

TEST_F(SettingsTest, StandardErrorTextsAreTranslations) {
  auto h = Boot();
  auto* lm = h->app()->GetLocalizationManager();
  // The pt_br cell of server-error is empty, so its text falls back to en_us, while
  // connection-error has its own pt_br text.
  ASSERT_TRUE(lm->ImportToDictionary("key,pt_br,es_pe,en_us\nconnection-error,Sem conexao,,No connection\n"
                                     "server-error,,,Server error\n"));
  lm->ChangeLanguage(LocalizationManager::AppLanguage::pt_br);
  EXPECT_EQ(ContentManager::GetStandardConnectionErrorMessage(h->runtime()), "Sem conexao");
  EXPECT_EQ(ContentManager::GetStandardServerErrorMessage(h->runtime()), "Server error");
}

}  // namespace
