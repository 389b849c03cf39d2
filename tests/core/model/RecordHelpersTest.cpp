/*
 * Checks the helpers that derive values from record fields: picture addresses, 360-degree links,
 * display names, flaw positions, dates and filter counts. Most cases fill a record's plain fields,
 * call one helper and inspect the fields it wrote or the value it returned. The main difference
 * between helpers is what a repeated call does: gallery links, chat thumbnails and parsed dates
 * keep their first successful result, while 360-degree links are rebuilt from the current fields.
 * The date tests also change the process time zone, which their fixture sets and restores around
 * each case.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/model/DatabaseModel.h"

namespace {

using namespace DatabaseModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHost = "img.example.test";
// Passed as the screen height, yet it ends up as the width segment of full-size links, as in
// 1920xAUTO.
constexpr int kScreenHeight = 1920;

// Adds nothing to the base class; it gives the tests a common suite name and ExteriorFrames a base
// to derive from.
class RecordHelpers : public ::testing::Test {};

// A negative width or height is not passed on: it tells the test to leave that argument out of the
// call. A negative width leaves out both.
struct UrlCase {
  std::string host;
  std::string folder;
  std::string file;
  int width;
  int height;
  std::string expected;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.expected; }

class ConvertUrlTable : public ::testing::TestWithParam<UrlCase> {};

// Picks the call form from the row, so the AUTO segments come from the defaults of ConvertUrl and
// not from a value given here.
TEST_P(ConvertUrlTable, BuildsTheAddress) {
  const auto& c = GetParam();
  std::string url;
  if (c.width < 0) {
    url = ConvertUrl(c.host, c.folder, c.file);
  } else if (c.height < 0) {
    url = ConvertUrl(c.host, c.folder, c.file, c.width);
  } else {
    url = ConvertUrl(c.host, c.folder, c.file, c.width, c.height);
  }
  EXPECT_EQ(url, c.expected);
}

// One surplus slash is absorbed where two parts meet, but not a second: the folder "veiculos/7//"
// still leaves two slashes before the size. A host that already has a scheme doesn't get another,
// and HTTPS in capitals is recognised and written in lower case. The space in "f 1.jpg" is kept
// without escaping.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ConvertUrlTable,
    ::testing::Values(
        UrlCase{kHost, "veiculos/7", "a.jpg", -1, -1, "https://img.example.test/veiculos/7/AUTOxAUTO/a.jpg"},
        UrlCase{kHost, "veiculos/7", "a.jpg", 512, -1, "https://img.example.test/veiculos/7/512xAUTO/a.jpg"},
        UrlCase{kHost, "veiculos/7", "a.jpg", 150, 100, "https://img.example.test/veiculos/7/150x100/a.jpg"},
        UrlCase{kHost, "veiculos/7/", "a.jpg", 512, -1, "https://img.example.test/veiculos/7/512xAUTO/a.jpg"},
        UrlCase{kHost, "veiculos/7", "/a.jpg", 512, 222, "https://img.example.test/veiculos/7/512x222/a.jpg"},
        UrlCase{kHost, "/veiculos/7", "a.jpg", -1, -1, "https://img.example.test/veiculos/7/AUTOxAUTO/a.jpg"},
        UrlCase{kHost, "veiculos/7//", "a.jpg", 512, -1, "https://img.example.test/veiculos/7//512xAUTO/a.jpg"},
        UrlCase{"img.example.test/", "veiculos/7", "a.jpg", 64, -1, "https://img.example.test/veiculos/7/64xAUTO/a.jpg"},
        // The shipped configuration names the host with its scheme.
        UrlCase{"https://images.localhost:8443/", "veiculos/7", "a.jpg", 512, 222,
                "https://images.localhost:8443/veiculos/7/512x222/a.jpg"},
        UrlCase{"HTTPS://img.example.test", "veiculos/7", "a.jpg", -1, -1,
                "https://img.example.test/veiculos/7/AUTOxAUTO/a.jpg"},
        UrlCase{kHost, "veiculo_externo/7/pasta", "f 1.jpg", 1920, -1,
                "https://img.example.test/veiculo_externo/7/pasta/1920xAUTO/f 1.jpg"}));

TEST_F(RecordHelpers, FileStartingWithASlashGivesNoDoubleSlash) {
  // "/" before the size segment plus the file's own "/": the size segment and the file join with
  // one slash after folding.
  EXPECT_EQ(ConvertUrl(kHost, "veiculos/7", "/a.jpg"), "https://img.example.test/veiculos/7/AUTOxAUTO/a.jpg");
  // With two leading slashes one is folded and the other stays in the address.
  EXPECT_EQ(ConvertUrl(kHost, "veiculos/7", "//a.jpg", 512), "https://img.example.test/veiculos/7/512xAUTO//a.jpg");
}

TEST_F(RecordHelpers, GalleryLinksAreDerivedOncePerRecord) {
  VehicleDetails details;
  details.id = 7;
  details.GenerateGalleryLinks(kHost, kScreenHeight);
  // Without a gallery nothing is derived, and the call doesn't count as the one derivation, so the
  // next call still fills the lists.
  EXPECT_THAT(details.galeria_link, IsEmpty());

  details.galeria = std::vector<std::string>{"a.jpg", "b.jpg"};
  details.GenerateGalleryLinks(kHost, kScreenHeight);
  // Each picture gets three addresses: a 512-wide one, a full one as wide as the given screen
  // height, and a small one of 150x100.
  EXPECT_THAT(details.galeria_link, ElementsAre("https://img.example.test/veiculos/7/512xAUTO/a.jpg",
                                                "https://img.example.test/veiculos/7/512xAUTO/b.jpg"));
  EXPECT_THAT(details.galeria_link_full, ElementsAre("https://img.example.test/veiculos/7/1920xAUTO/a.jpg",
                                                     "https://img.example.test/veiculos/7/1920xAUTO/b.jpg"));
  EXPECT_THAT(details.galeria_link_small, ElementsAre("https://img.example.test/veiculos/7/150x100/a.jpg",
                                                      "https://img.example.test/veiculos/7/150x100/b.jpg"));

  // The links already exist, so the added third name is ignored and the list stays at two. Code
  // that changes the gallery after this call can't rely on a second call to refresh the links.
  details.galeria->push_back("c.jpg");
  details.GenerateGalleryLinks(kHost, kScreenHeight);
  EXPECT_EQ(details.galeria_link.size(), 2u);
}

// Gallery names that are whole addresses were pasted into the picture's address; the name is
// taken from them (queries and fragments dropped), so the picture comes from this vehicle's folder.
TEST_F(RecordHelpers, GalleryNamesThatAreAddressesGiveTheirName) {
  VehicleDetails details;
  details.id = 7;
  // The name is what follows the last slash or backslash, cut at the query or fragment: the first
  // entry gives a.jpg, the third c.jpg and the fourth d.jpg.
  details.galeria = std::vector<std::string>{"https://elsewhere.test/x/a.jpg?sig=1#top", "b.jpg", "..\\c.jpg", "d.jpg?v=2"};
  details.GenerateGalleryLinks(kHost, kScreenHeight);
  details.GenerateThumbChat(kHost);
  EXPECT_THAT(details.galeria_link, ElementsAre("https://img.example.test/veiculos/7/512xAUTO/a.jpg",
                                                "https://img.example.test/veiculos/7/512xAUTO/b.jpg",
                                                "https://img.example.test/veiculos/7/512xAUTO/c.jpg",
                                                "https://img.example.test/veiculos/7/512xAUTO/d.jpg"));
  EXPECT_EQ(details.thumb_chat, "https://img.example.test/veiculos/7/128x64/a.jpg");
  // A plain name passes through unchanged, including its digits and underscore.
  EXPECT_EQ(PictureName("1002_01.jpg"), "1002_01.jpg");
}

// kept lists the indexes of the input frames that should still have a link, in order.
struct FramesCase {
  std::size_t frames;
  std::vector<std::size_t> kept;
};

void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.frames << " frames"; }

// RecordHelpers already derives from the GoogleTest base class, so WithParamInterface is used to
// add the parameter alone; TestWithParam would bring in that base a second time.
class ExteriorFrames : public RecordHelpers, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(ExteriorFrames, LongViewsKeepEvenFramesOnly) {
  VehicleDetails details;
  details.id = 7;
  details.externo_360_pasta = "p1";
  std::vector<std::string> frames;
  // Each file name carries its own index, so the links show which frames were kept and not just
  // how many.
  for (std::size_t i = 0; i < GetParam().frames; ++i) frames.push_back("f" + std::to_string(i) + ".jpg");
  details.externo_360_imagens = frames;
  details.Generate360Links(kHost, kScreenHeight);
  EXPECT_TRUE(details.has_externo_360);
  // These two checks stop the test on a size mismatch, because the loop below indexes both lists
  // by the expected count.
  ASSERT_EQ(details.externo_360_imagens_link.size(), GetParam().kept.size());
  ASSERT_EQ(details.externo_360_imagens_link_full.size(), GetParam().kept.size());
  for (std::size_t i = 0; i < GetParam().kept.size(); ++i) {
    const auto file = "f" + std::to_string(GetParam().kept[i]) + ".jpg";
    EXPECT_EQ(details.externo_360_imagens_link[i], "https://img.example.test/veiculo_externo/7/p1/512xAUTO/" + file);
    EXPECT_EQ(details.externo_360_imagens_link_full[i],
              "https://img.example.test/veiculo_externo/7/p1/1920xAUTO/" + file);
  }
}

// Lists the indexes below count, starting at 0: Indexes(19, 2) gives 0, 2, up to 18, which is ten
// entries. The step must not be 0, or the loop wouldn't end.
std::vector<std::size_t> Indexes(std::size_t count, std::size_t step) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < count; i += step) out.push_back(i);
  return out;
}

// 18 and 19 sit on either side of the limit: 18 frames are all kept, while 19 shrink to ten. With
// 36 frames the last one kept is 34, which leaves 18.
INSTANTIATE_TEST_SUITE_P(Frames, ExteriorFrames,
                         ::testing::Values(FramesCase{1, Indexes(1, 1)}, FramesCase{18, Indexes(18, 1)},
                                           FramesCase{19, Indexes(19, 2)}, FramesCase{36, Indexes(36, 2)}));

TEST_F(RecordHelpers, ThreeSixtyLinksFollowTheRecordAtEveryCall) {
  VehicleDetails details;
  details.id = 9;
  // Set to true beforehand so that the check below proves the call overwrites the flag.
  details.has_aberto_360 = true;
  details.interno_360_imagem = "pano.jpg";
  details.externo_360_imagens = std::vector<std::string>{"a.jpg"};
  details.Generate360Links(kHost, kScreenHeight);
  EXPECT_TRUE(details.has_interno_360);
  // The interior picture differs from the gallery: its normal link already uses the screen height
  // as width, and its full link asks for AUTOxAUTO.
  EXPECT_EQ(details.interno_360_imagem_link, "https://img.example.test/360/9/1920xAUTO/pano.jpg");
  EXPECT_EQ(details.interno_360_imagem_link_full, "https://img.example.test/360/9/AUTOxAUTO/pano.jpg");
  EXPECT_FALSE(details.has_externo_360) << "no exterior folder";
  EXPECT_FALSE(details.has_aberto_360);

  details.externo_360_pasta = "p";
  details.Generate360Links(kHost, kScreenHeight);
  EXPECT_TRUE(details.has_externo_360);
  // Changing the folder between calls replaces the old link. A list of exactly one address shows
  // that the call clears earlier links before adding new ones.
  details.externo_360_pasta = "q";
  details.Generate360Links(kHost, kScreenHeight);
  EXPECT_THAT(details.externo_360_imagens_link, ElementsAre("https://img.example.test/veiculo_externo/9/q/512xAUTO/a.jpg"));

  // Removing the source fields turns both flags off again, so they reflect the record at the
  // latest call and not an earlier state.
  details.interno_360_imagem.clear();
  details.externo_360_imagens.reset();
  details.Generate360Links(kHost, kScreenHeight);
  EXPECT_FALSE(details.has_interno_360);
  EXPECT_FALSE(details.has_externo_360);

  // A list that is present but empty counts the same as no list.
  details.externo_360_imagens = std::vector<std::string>{};
  details.Generate360Links(kHost, kScreenHeight);
  EXPECT_FALSE(details.has_externo_360);
}

// The reply claims an exterior view and names a folder but carries no frames. The flag read from
// the reply doesn't survive Generate360Links, which works it out from the frames and the folder.
TEST_F(RecordHelpers, ReplyWithoutExteriorFramesReportsNoExteriorView) {
  auto details = FromJson<VehicleDetails>(R"({"id": 3, "externo_360_pasta": "p", "has_externo_360": true})");
  ASSERT_TRUE(details);
  details->Generate360Links(kHost, kScreenHeight);
  EXPECT_FALSE(details->has_externo_360);
}

// A missing gallery and an empty one both leave the thumbnail empty. Once there are pictures, the
// first one is used at 128x64.
TEST_F(RecordHelpers, ChatThumbnailNeedsAGalleryPicture) {
  VehicleDetails details;
  details.id = 4;
  details.GenerateThumbChat(kHost);
  EXPECT_EQ(details.thumb_chat, "");
  details.galeria = std::vector<std::string>{};
  details.GenerateThumbChat(kHost);
  EXPECT_EQ(details.thumb_chat, "");
  details.galeria = std::vector<std::string>{"c.jpg", "d.jpg"};
  details.GenerateThumbChat(kHost);
  EXPECT_EQ(details.thumb_chat, "https://img.example.test/veiculos/4/128x64/c.jpg");
}

// The first four fields are the record's input; trueVersion and exhibitionName are the expected
// results of the two helpers.
struct NameCase {
  std::string marca;
  std::string modelo;
  std::string versao;
  std::string nome_versao;
  std::string trueVersion;
  std::string exhibitionName;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.exhibitionName; }

class VehicleNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(VehicleNames, VersionAndDisplayName) {
  VehicleDetails details;
  details.marca = GetParam().marca;
  details.modelo = GetParam().modelo;
  details.versao = GetParam().versao;
  details.nome_versao = GetParam().nome_versao;
  EXPECT_EQ(details.TrueVersion(), GetParam().trueVersion);
  EXPECT_EQ(details.ExhibitionName(), GetParam().exhibitionName);
}

// A versao equal to "Outra Versão", or to that text twice in a row, is a placeholder and gives way
// to nome_versao; "Outra Versão Sport" merely starts with it and is kept. The model "Outro Modelo"
// is left out, but both joining spaces remain, hence the double space in "Fiat  1.0" and the two
// spaces from an empty record.
INSTANTIATE_TEST_SUITE_P(
    Names, VehicleNames,
    ::testing::Values(NameCase{"Fiat", "Uno", "1.0 Way", "x", "1.0 Way", "Fiat Uno 1.0 Way"},
                      NameCase{"Fiat", "Uno", "Outra Versão", "Vivace 1.0", "Vivace 1.0", "Fiat Uno Vivace 1.0"},
                      NameCase{"Fiat", "Uno", "Outra VersãoOutra Versão", "V", "V", "Fiat Uno V"},
                      NameCase{"Fiat", "Uno", "Outra Versão Sport", "V", "Outra Versão Sport",
                               "Fiat Uno Outra Versão Sport"},
                      NameCase{"Fiat", "Outro Modelo", "1.0", "", "1.0", "Fiat  1.0"},
                      NameCase{"Fiat", "Uno", "", "", "", "Fiat Uno "},
                      NameCase{"", "", "", "", "", "  "}));

// The title ends with the same name that ExhibitionName gives, and the text ends with the record's
// deeplink as it stands.
TEST_F(RecordHelpers, ShareCarriesTheNameAndTheLink) {
  VehicleDetails details;
  details.marca = "VW";
  details.modelo = "Gol";
  details.versao = "1.6";
  details.deeplink = "https://link.example.test/v/1";
  const auto share = details.Share();
  EXPECT_EQ(share.title, "Veja esta oferta no aplicativo da Varko: VW Gol 1.6");
  EXPECT_EQ(share.text, "Olha só esse carro https://link.example.test/v/1");
}

TEST_F(RecordHelpers, CellCoverAddress) {
  VehicleCellDetails cell;
  cell.id = 12;
  // A marker value: with an empty gallery the call has to leave an existing link alone, not clear
  // it.
  cell.imageLink = "kept";
  cell.GenerateLink(kHost);
  EXPECT_EQ(cell.imageLink, "kept");
  cell.galeria = {"cover.jpg", "other.jpg"};
  cell.GenerateLink(kHost);
  EXPECT_EQ(cell.imageLink, "https://img.example.test/veiculos/12/512x222/cover.jpg");
}

TEST_F(RecordHelpers, FlawLinksNeedAPicture) {
  VehicleFlaw flaw;
  flaw.image_link = "old";
  // The flaw doesn't supply the vehicle id for its picture folder, so the caller passes it, here
  // 5. Without a picture name the old link stays.
  flaw.GenerateLinks(kHost, 5, kScreenHeight);
  EXPECT_EQ(flaw.image_link, "old");
  flaw.imagem_avaria = "risco.jpg";
  flaw.GenerateLinks(kHost, 5, kScreenHeight);
  EXPECT_EQ(flaw.image_link, "https://img.example.test/veiculos/5/512xAUTO/risco.jpg");
  EXPECT_EQ(flaw.image_link_full, "https://img.example.test/veiculos/5/1920xAUTO/risco.jpg");
}

// x and y are percentages of the drawing; drawingX and drawingY are the same point in drawing
// units.
struct PositionCase {
  float x;
  float y;
  float drawingX;
  float drawingY;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.x << "," << c.y; }

class FlawPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(FlawPosition, PercentAndDrawingUnitsConvertBothWays) {
  VehicleFlaw flaw;
  flaw.x = GetParam().x;
  flaw.y = GetParam().y;
  flaw.CalculateTruePosition();
  EXPECT_NEAR(flaw.true_position.x, GetParam().drawingX, 1e-3);
  EXPECT_NEAR(flaw.true_position.y, GetParam().drawingY, 1e-3);
  // Overwrites the input with values no row uses, so the check afterwards can pass only if the
  // reverse conversion wrote both fields.
  flaw.x = -1.0f;
  flaw.y = -1.0f;
  flaw.CalculatePercentagePosition();
  EXPECT_NEAR(flaw.x, GetParam().x, 1e-4);
  EXPECT_NEAR(flaw.y, GetParam().y, 1e-4);
}

// The full drawing is 561.7866 wide and 571.3834 high, with y running negative. So 12.5 percent
// across gives 70.223325, and 87.5 percent down gives -499.960475.
INSTANTIATE_TEST_SUITE_P(Positions, FlawPosition,
                         ::testing::Values(PositionCase{50.0f, 50.0f, 280.8933f, -285.6917f},
                                           PositionCase{0.0f, 0.0f, 0.0f, 0.0f},
                                           PositionCase{100.0f, 100.0f, 561.7866f, -571.3834f},
                                           PositionCase{12.5f, 87.5f, 70.223325f, -499.960475f}));

TEST_F(RecordHelpers, ChatThumbIsConvertedOnce) {
  DirectChat chat;
  chat.vehicle_id = 21;
  chat.thumb = "t.jpg";
  // The first call turns the bare file name into an address and sets thumb_generated; the second
  // has to see that flag, or it would treat the address as a file name.
  EXPECT_EQ(chat.GetThumb(kHost), "https://img.example.test/veiculos/21/128x64/t.jpg");
  EXPECT_TRUE(chat.thumb_generated);
  EXPECT_EQ(chat.GetThumb(kHost), "https://img.example.test/veiculos/21/128x64/t.jpg");

  // The flag can also arrive in the reply, and then the thumb is returned as received, whatever
  // its host.
  auto generated = FromJson<DirectChat>(R"({"vehicle_id": 2, "thumb": "https://x/y.jpg", "thumb_generated": true})");
  ASSERT_TRUE(generated);
  EXPECT_EQ(generated->GetThumb(kHost), "https://x/y.jpg");
}

// Runs each date case with the process in UTC, so forms without an offset have one fixed meaning
// on every machine. The time zone belongs to the whole process, so these cases must not run beside
// other threads that use local time.
class ChatDates : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv. An
    // unset variable is kept apart from an empty one.
    _savedTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ value; TearDown does the same after restoring it.
    tzset();
  }
  void TearDown() override {
    if (_savedTz) {
      setenv("TZ", _savedTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // Builds the expected instant with calendar arithmetic alone, independent of TZ and of the
  // parser under test.
  static std::chrono::system_clock::time_point Utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
  }

 private:
  std::optional<std::string> _savedTz;
};

// offsetFromBase is in seconds from 2024-03-05 14:30:00 UTC and is ignored when valid is false.
struct DateCase {
  const char* text;
  bool valid;
  int offsetFromBase;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.text; }

class ServerDates : public ChatDates, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ServerDates, ParsesTheServerForms) {
  const auto parsed = ParseServerDate(GetParam().text);
  ASSERT_EQ(parsed.has_value(), GetParam().valid) << GetParam().text;
  if (parsed) {
    EXPECT_EQ(*parsed, Utc(2024, 3, 5, 14, 30, 0) + std::chrono::seconds(GetParam().offsetFromBase))
        << GetParam().text;
  }
}

// An offset is subtracted to reach UTC: 14:30 at +02:00 is 12:30, or -7200 seconds, and 14:30 at
// -0300 is 17:30, or +10800. A date without a time means midnight, which is 14.5 hours before the
// base. Slashed dates put the day first, and fractions of a second are dropped. Impossible days or
// hours, trailing text and an offset of 99 hours are refused.
INSTANTIATE_TEST_SUITE_P(
    Dates, ServerDates,
    ::testing::Values(DateCase{"2024-03-05 14:30:00", true, 0}, DateCase{"2024-03-05T14:30:00", true, 0},
                      DateCase{"2024-03-05T14:30:00Z", true, 0}, DateCase{"2024-03-05T14:30:00.123Z", true, 0},
                      DateCase{"2024-03-05T14:30:00+02:00", true, -7200}, DateCase{"2024-03-05 14:30:00-0300", true, 10800},
                      DateCase{"2024-03-05 14:30", true, 0}, DateCase{"2024-03-05", true, -(14 * 3600 + 30 * 60)},
                      DateCase{"05/03/2024 14:30:00", true, 0}, DateCase{"05/03/2024", true, -(14 * 3600 + 30 * 60)},
                      DateCase{"2024-02-30 10:00:00", false, 0}, DateCase{"2024-03-05 25:00:00", false, 0},
                      DateCase{"2024-03-05 14:30:00 garbage", false, 0}, DateCase{"yesterday", false, 0},
                      DateCase{"", false, 0}, DateCase{"2024-03-05T14:30:00+99:00", false, 0},
                      // Years past what the clock holds (a fuzzing finding: the conversion overflowed).
                      DateCase{"204-05-17 13:45:10", false, 0}, DateCase{"9999-12-31T23:59:59Z", false, 0}));

TEST_F(ChatDates, SendDateIsParsedOnceAndCached) {
  DirectChatMessage message;
  message.send_date = "2024-03-05 14:30:00";
  EXPECT_EQ(message.ConvertSendDate(), Utc(2024, 3, 5, 14, 30, 0));
  // The cached instant wins over the changed text, so the field has to hold its final value before
  // the first conversion.
  message.send_date = "2025-01-01 00:00:00";
  EXPECT_EQ(message.ConvertSendDate(), Utc(2024, 3, 5, 14, 30, 0));
}

TEST_F(ChatDates, EmptyOrUnreadableDateGivesTheCurrentTimeAndCachesNothing) {
  DirectChatMessage message;
  const auto before = std::chrono::system_clock::now();
  const auto first = message.ConvertReadDate();
  const auto second = message.ConvertReadDate();
  const auto after = std::chrono::system_clock::now();
  // The result is checked against clock readings taken around the calls, as the exact current time
  // can't be known beforehand.
  EXPECT_GE(first, before);
  EXPECT_LE(second, after);
  EXPECT_GE(second, first);

  message.read_date = "not a date";
  const auto unreadable = message.ConvertReadDate();
  EXPECT_GE(unreadable, before);
  // Since the failed attempts stored nothing, a readable date set later is still picked up.
  message.read_date = "2024-03-05 14:30:00";
  EXPECT_EQ(message.ConvertReadDate(), Utc(2024, 3, 5, 14, 30, 0));
}

TEST(ObjectListHelpers, MakeIntCopiesTheIdsInOrder) {
  ObjectList list;
  // The stale 99 has to disappear: MakeInt replaces the list instead of appending. The duplicate
  // id 5 is kept, and an empty source empties the result.
  list.int_values = {99};
  list.values = {{5, "a"}, {3, "b"}, {5, "c"}};
  list.MakeInt();
  EXPECT_THAT(list.int_values, ElementsAre(5, 3, 5));
  list.values.clear();
  list.MakeInt();
  EXPECT_THAT(list.int_values, IsEmpty());
}

// Two brands, two values and one warranty id make 5. The three names are left out, otherwise the
// count would be 8.
TEST(ActiveSearchValuesHelpers, FiltersCountSumsTheIdListsOnly) {
  ActiveSearchValues filters;
  EXPECT_EQ(filters.getFiltersCount(), 0);
  filters.brand = {1, 2};
  filters.value = {10000, 50000};
  filters.varko_warranty = {1};
  filters.names = {"Fiat", "VW", "R$ 10.000 - R$ 50.000"};
  EXPECT_EQ(filters.getFiltersCount(), 5);
}

}  // namespace
