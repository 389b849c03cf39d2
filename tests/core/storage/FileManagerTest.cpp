/*
 * Checks how FileManager stores text and images: encoding and decoding, missing or unreadable
 * files, path limits, textures, size caps and permissions. Tests save through the manager and look
 * at the raw file, or plant a raw file and load it through the manager, so each direction is
 * checked on its own. The size cap tests also swap the shared log sink and must put the old one
 * back. The last test stands apart and covers how StateText shows raw bytes in a log line.
 */
#include "tests/core/storage/FileManagerFixture.h"

#include "core/storage/StateText.h"
#include "platform/media/ImageCodec.h"
#include "platform/runtime/Log.h"

#include <vector>

using namespace varko;

using Quillon::FileError;
namespace media = platform::media;

TEST_F(FileManagerTest, StateFilesUseTheirBase64NamesAndReadBack) {
  struct Case {
    std::string name, ext, onDisk, content;
  } cases[] = {
      {SerializeUtility::Base64Encode("user"), "json", "dXNlcg==.json", R"({"id":7,"name":"Ana","password":""})"},
      {SerializeUtility::Base64Encode("version"), "json", "dmVyc2lvbg==.json", "1.4.2"},
      {SerializeUtility::Base64Encode("localization"), "json", "bG9jYWxpemF0aW9u.json", "37"},
      {"settings", "varko", "settings.varko", R"({"chatInstructionViewed":true})"},
  };
  for (const Case& c : cases) {
    // After the path come two flags: the first turns encoding on, the second picks the cache root.
    // They are easy to swap, and a swap would still compile.
    ASSERT_TRUE(_files.SaveTextFile(c.name, c.content, "", true, false, c.ext).ok()) << c.onDisk;
    std::string onDisk = ReadDocument(c.onDisk);
    // The file must be pure Base64 text, and the next check makes sure that the content cannot be
    // read in it directly.
    EXPECT_EQ(onDisk.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(onDisk.find(c.content), std::string::npos);
    auto read = _files.LoadTextFile(c.name, "", true, false, c.ext);
    EXPECT_TRUE(read.ok()) << c.onDisk;
    EXPECT_EQ(read.text, c.content);
  }
  // With a path given, the file lands in that folder below the root, and missing folders are
  // created on the way.
  ASSERT_TRUE(_files.SaveTextFile("check_photo_system", "{}", "ar/checks", true, false, "varko").ok());
  EXPECT_TRUE(_files.HasFile("ar/checks/check_photo_system.varko"));
  EXPECT_EQ(_files.LoadTextFile("check_photo_system", "ar/checks", true, false, "varko").text, "{}");
}

TEST_F(FileManagerTest, VectorRecordIsStoredAsTheKnownCiphertext) {
  ASSERT_TRUE(_files.SaveTextFile("dXNlcg==", R"({"id":7,"name":"Ana"})").ok());
  // The match is exact, so the same password, salt and text must keep giving the same file. A
  // change in how the cipher or its key is set up fails here, and would also leave files already
  // on devices unreadable. The short call also fixes the defaults: encoded, documents root, json
  // extension.
  EXPECT_EQ(ReadDocument("dXNlcg==.json"), "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg=");
}

TEST_F(FileManagerTest, PlainBase64StateFileIsReadToo) {
  // This file is Base64 only, with no cipher applied, and loading must accept that form as well.
  WriteDocument("dXNlcg==.json", SerializeUtility::Base64Encode(R"({"id":9})"));
  EXPECT_EQ(_files.LoadTextFile("dXNlcg==").text, R"({"id":9})");
}

TEST_F(FileManagerTest, UnreadableStateFileIsEmptyWithAStatus) {
  // Three ways to fail: plain JSON, characters outside the Base64 alphabet, and a valid record
  // that lost its final "=", which leaves 43 characters, not a multiple of four.
  for (const char* content : {R"({"id":9})", "%%%%", "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg"}) {
    WriteDocument("dXNlcg==.json", content);
    auto read = _files.LoadTextFile("dXNlcg==");
    EXPECT_EQ(read.text, "") << content;
    EXPECT_EQ(read.status.error, FileError::DecodeFailed) << content;
    // With decoding off the raw content comes back, so the failed load neither changed nor removed
    // the file.
    EXPECT_EQ(_files.LoadTextFile("dXNlcg==", "", false).text, content);
  }
}

TEST_F(FileManagerTest, MissingStateFileReadsEmptyAndCreatesNothing) {
  auto read = _files.LoadTextFile("dXNlcg==", "some/folder");
  EXPECT_EQ(read.text, "");
  EXPECT_EQ(read.status.error, FileError::NotFound);
  // A read must not create some/folder as a side effect.
  EXPECT_EQ(EntriesUnder(Documents()), 0u);
}

TEST_F(FileManagerTest, NameWithAFolderCreatesIt) {
  // A slash inside the name works like a path: drafts is created and the extension goes on the
  // last part.
  ASSERT_TRUE(_files.SaveTextFile("drafts/word", "plain", "", false).ok());
  EXPECT_EQ(ReadDocument("drafts/word.json"), "plain");
  ASSERT_TRUE(_files.SaveTextFile("word", "in a path", "a/b", false, true, "txt").ok());
  EXPECT_EQ(_folder.Read("cache/a/b/word.txt"), "in a path");
}

TEST_F(FileManagerTest, NoCipherMeansNoEncodedWrite) {
  FileManager unconfigured;
  unconfigured.SetRoots(Documents().string(), Cache().string());
  // Without a cipher an encoded save is refused instead of falling back to readable text; only a
  // caller that turns encoding off gets a file.
  EXPECT_EQ(unconfigured.SaveTextFile("dXNlcg==", "{}").error, FileError::NotConfigured);
  EXPECT_TRUE(unconfigured.SaveTextFile("plain", "{}", "", false).ok());
  EXPECT_FALSE(unconfigured.HasFile("dXNlcg==.json"));
  FileManager noRoots;
  // Missing roots stop even a plain write, which needs no cipher.
  EXPECT_EQ(noRoots.SaveTextFile("plain", "{}", "", false).error, FileError::NotConfigured);
  EXPECT_FALSE(noRoots.HasFile("plain.json"));
}

TEST_F(FileManagerTest, PathsFromDataStayInsideTheRoot) {
  struct Case {
    const char* filename;
    const char* path;
  } cases[] = {{"../../escaped", ""}, {"escaped", "../.."}, {"..", ""}, {"a\\..\\escaped", ""}, {"", ""}, {"dir/", ""}};
  // The cases climb out through the name, through the path and through backslashes, or leave no
  // file name at all: empty, or ending in a slash.
  for (const Case& c : cases) {
    EXPECT_FALSE(_files.SaveTextFile(c.filename, "x", c.path, false).ok()) << c.filename << " in " << c.path;
    EXPECT_FALSE(_files.SaveImageFile(c.filename, {1, 2, 3}, c.path).ok()) << c.filename;
  }
  EXPECT_EQ(_files.LoadTextFile("../../escaped", "", false).status.error, FileError::InvalidPath);
  EXPECT_FALSE(_files.HasFile("../cache/x"));
  // Counting starts above both roots, so a file that landed beside them, or a folder made before
  // the refusal, would show up as a third entry.
  EXPECT_EQ(EntriesUnder(_folder.Path()), 2u);  // the two roots only
}

TEST_F(FileManagerTest, AbsoluteLookingRelativePathLandsUnderTheRoot) {
  // A leading slash does not make the path absolute: outer slashes are dropped and the rest is
  // joined to the cache root.
  ASSERT_TRUE(_files.SaveImageFile("a.jpg", {1, 2, 3}, "/vehicles/", true).ok());
  EXPECT_TRUE(std::filesystem::exists(Cache() / "vehicles" / "a.jpg"));
  EXPECT_TRUE(_files.HasFile("/vehicles/a.jpg", true));
  EXPECT_EQ(_files.ResolvePath("/vehicles/", true)->string(), (Cache() / "vehicles").string());
}

TEST_F(FileManagerTest, SaveImageFileNamesTheFileByExt) {
  // These four bytes are no complete picture, yet saving succeeds: the bytes are not required to
  // decode.
  media::Bytes jpeg{0xFF, 0xD8, 0xFF, 0x00};
  // A given extension replaces the one in the name, so front.jpg becomes front.png; without it the
  // name is kept as passed.
  ASSERT_TRUE(_files.SaveImageFile("shots/front.jpg", jpeg, "images/3", false, "png").ok());
  EXPECT_TRUE(std::filesystem::exists(Documents() / "images/3/shots/front.png"));
  EXPECT_FALSE(std::filesystem::exists(Documents() / "images/3/shots/front.jpg"));
  ASSERT_TRUE(_files.SaveImageFile("shots/front.jpg", jpeg, "images/3").ok());
  EXPECT_TRUE(std::filesystem::exists(Documents() / "images/3/shots/front.jpg"));
  EXPECT_EQ(_files.SaveImageFile("empty.jpg", {}, "images").error, FileError::InvalidInput);
  EXPECT_FALSE(std::filesystem::exists(Documents() / "images/empty.jpg"));
}

TEST_F(FileManagerTest, TexturesFromFilesAndBytes) {
  media::Texture image(6, 4);
  // Each byte holds its own index, so swapped rows or channels would fail the pixel comparison.
  // PNG is lossless, which is why exact equality can be expected.
  for (std::size_t i = 0; i < image.Pixels().size(); ++i) image.Pixels()[i] = static_cast<std::uint8_t>(i);
  media::Bytes png = media::ImageCodec::EncodeToPng(image).bytes;
  ASSERT_TRUE(_files.SaveImageFile("pic.png", png, "user/image", true).ok());

  auto fromFile = _files.ReadTexture("user/image/pic.png", true, media::TextureWrapMode::Clamp);
  ASSERT_TRUE(fromFile.ok());
  EXPECT_EQ(fromFile.texture->Width(), 6);
  EXPECT_EQ(fromFile.texture->Pixels(), image.Pixels());
  EXPECT_FALSE(_files.ReadTexture("user/image/missing.png", true).texture);
  // Half of the PNG must give no texture at all, not a partly filled one.
  EXPECT_FALSE(_files.ReadTexture(media::Bytes{png.begin(), png.begin() + png.size() / 2}).texture);
  EXPECT_TRUE(_files.ReadTexture(png, media::TextureWrapMode::Repeat).ok());

  int calls = 0;
  _files.ReadImage(Cache() / "user/image/pic.png", [&](media::TextureHandle texture, media::Bytes bytes) {
    ++calls;
    EXPECT_TRUE(texture);
    EXPECT_EQ(bytes, png);
  });
  // The callback also runs for a missing file, with no texture and no bytes, so a caller waiting
  // for it is not left hanging. The count after both reads shows that each callback ran once,
  // before ReadImage returned.
  _files.ReadImage(Cache() / "nothing.png", [&](media::TextureHandle texture, media::Bytes bytes) {
    ++calls;
    EXPECT_FALSE(texture);
    EXPECT_TRUE(bytes.empty());
  });
  EXPECT_EQ(calls, 2);
}

TEST_F(FileManagerTest, FirstRunWipeThenVersionFile) {
  const std::string versionFile = SerializeUtility::Base64Encode("version");
  WriteDocument("images/1/2/a.jpg", "x");
  WriteDocument("stale.json", "x");
  ASSERT_FALSE(_files.HasFile(versionFile + ".json"));
  // The wipe has to come before the version file is written, or it would delete that file too.
  // Afterwards the version file is the only entry left.
  ASSERT_TRUE(_files.RemoveFolder("").ok());
  ASSERT_TRUE(_files.SaveTextFile(versionFile, "1.4.2").ok());
  EXPECT_EQ(EntriesUnder(Documents()), 1u);
  EXPECT_TRUE(_files.HasFile(versionFile + ".json"));
  EXPECT_TRUE(_files.HasFile(versionFile + ".json", ""));
  EXPECT_EQ(_files.LoadTextFile(versionFile).text, "1.4.2");
}

// Each state file kind has a cap: a larger file is refused unread and logged, the way a 100 MB
// user file must not hold up start-up.
TEST_F(FileManagerTest, StateFilesPastTheirCapAreRefusedUnreadAndLogged) {
  ASSERT_TRUE(_files.SaveTextFile("user", "{\"id\":1}").ok());
  const auto path = Documents() / "user.json";
  std::vector<std::string> logged;
  // The sink holds a reference to the local vector, so the previous sink must be restored before
  // this test returns.
  auto previous = Log::SetSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
  // Sets the length directly, so the test need not write 100 MB of content.
  std::filesystem::resize_file(path, 100u * 1024 * 1024);
  auto big = _files.LoadTextFile("user", "", true, false, "json", FileManager::MAX_USER_FILE_BYTES);
  // No cap is passed here, so the default one has to refuse the file as well.
  auto capped = _files.LoadTextFile("user");
  // One byte past the cap pins the boundary.
  std::filesystem::resize_file(path, FileManager::MAX_USER_FILE_BYTES + 1);
  auto justOver = _files.LoadTextFile("user", "", true, false, "json", FileManager::MAX_USER_FILE_BYTES);
  Log::SetSink(previous);
  for (const auto* result : {&big, &capped, &justOver}) {
    EXPECT_EQ(result->status.error, Quillon::FileError::TooLarge);
    EXPECT_TRUE(result->text.empty());
  }
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("user.json refused"), std::string::npos) << logged[0];
}

// The same caps hold on write: a text whose file would pass its cap is refused, logged and the
// file already there kept, so nothing is written that the next read refuses.
TEST_F(FileManagerTest, StateFilesPastTheirCapAreNotWritten) {
  ASSERT_TRUE(_files.SaveTextFile("user", "{\"id\":1}", "", true, false, "json", FileManager::MAX_USER_FILE_BYTES).ok());
  std::vector<std::string> logged;
  auto previous = Log::SetSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
  // 204,800 letters plus 11 characters around them. Base64 writes four characters for three bytes,
  // so the encoded file would pass 273,000 bytes.
  const std::string big = "{\"name\":\"" + std::string(200 * 1024, 'n') + "\"}";
  const auto refused = _files.SaveTextFile("user", big, "", true, false, "json", FileManager::MAX_USER_FILE_BYTES);
  // Unencoded text has the same size in the file, so this is exactly one byte too many. The last
  // check saves one byte less, right at the cap, and must succeed.
  const auto plainRefused = _files.SaveTextFile("small", std::string(FileManager::MAX_SMALL_STATE_FILE_BYTES + 1, 'x'),
                                                "", false, false, "json", FileManager::MAX_SMALL_STATE_FILE_BYTES);
  Log::SetSink(previous);
  EXPECT_EQ(refused.error, Quillon::FileError::TooLarge);
  EXPECT_EQ(plainRefused.error, Quillon::FileError::TooLarge);
  // The earlier record still loads, so the refusal happens before the old file is touched.
  EXPECT_EQ(_files.LoadTextFile("user", "", true, false, "json", FileManager::MAX_USER_FILE_BYTES).text, "{\"id\":1}");
  EXPECT_FALSE(std::filesystem::exists(Documents() / "small.json"));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("user.json not written"), std::string::npos) << logged[0];
  EXPECT_TRUE(_files.SaveTextFile("small", std::string(FileManager::MAX_SMALL_STATE_FILE_BYTES, 'x'), "", false, false,
                                  "json", FileManager::MAX_SMALL_STATE_FILE_BYTES)
                  .ok());
}

// State files and their folders are the application's alone, as a phone's app sandbox gives.
TEST_F(FileManagerTest, StateFilesAre0600InFolders0700) {
  ASSERT_TRUE(_files.SaveTextFile("user", "x", "deep/er").ok());
  namespace fs = std::filesystem;
  // The mask keeps the nine read, write and execute bits and drops set-user-ID, set-group-ID and
  // sticky, which a folder may inherit from its parent on some systems.
  auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(Documents() / "deep" / "er" / "user.json"), fs::perms::owner_read | fs::perms::owner_write);
  // Both folders made on the way need the tight mode, not just the innermost one.
  EXPECT_EQ(mode(Documents() / "deep"), fs::perms::owner_all);
  EXPECT_EQ(mode(Documents() / "deep" / "er"), fs::perms::owner_all);
}

TEST(StateTextForLog, EscapesWhatIsNotPrintable) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // Quotes and backslashes get a backslash, and other unprintable bytes become \x and two hex
  // digits, so stored data cannot break a log line or send terminal codes. The length 7 is given
  // because the text holds a zero byte. Of 70 letters 64 are shown, and the dots come after the
  // closing quote to mark the cut.
  for (const Case& c : {Case{"12", "\"12\""}, Case{"a\"b\\c", "\"a\\\"b\\\\c\""},
                        Case{std::string("\x1b[2J\n\0\xff", 7), "\"\\x1b[2J\\x0a\\x00\\xff\""},
                        Case{std::string(70, 'x'), "\"" + std::string(64, 'x') + "\"..."}}) {
    EXPECT_EQ(Quillon::StateText::ForLog(c.bytes), c.shown);
  }
}
