/*
 * Checks encoding, decoding, saving and loading of PNG and JPEG images. Generated gradients are
 * encoded in memory and decoded again, and must match exactly for PNG and within a tolerance for
 * JPEG. Damaged variants of such bytes must give the expected error and no image. The file test
 * works in a temporary folder that the fixture creates and removes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <zlib.h>

#include "platform/media/ImageCodec.h"
#include "platform/media/JpegCodec.h"
#include "platform/media/PngCodec.h"

using namespace platform::media;

namespace {

// Red rises across, green rises down, blue is constant and alpha follows x + y, so swapped axes or
// channels show up in a comparison. The divisor is at least 1, which keeps an image one pixel wide
// or high from dividing by zero.
Texture Gradient(int width, int height) {
  Texture image(width, height);
  auto& p = image.Pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows follow each other at four bytes a pixel: at width 37, pixel (2, 1) starts at byte (37
      // + 2) * 4 = 156.
      std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
      p[i] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
      p[i + 1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
      p[i + 2] = 128;
      p[i + 3] = static_cast<std::uint8_t>((x + y) % 256);
    }
  }
  return image;
}

// Both images must have the same size, since only the first one's pixel count bounds the loop.
int MaxDifference(const Texture& a, const Texture& b, bool withAlpha) {
  int worst = 0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
    if (!withAlpha && i % 4 == 3) continue;
    worst = std::max(worst, std::abs(a.Pixels()[i] - b.Pixels()[i]));
  }
  return worst;
}

// A PNG whose header claims another size, with a valid chunk checksum.
Bytes WithPngSize(Bytes png, std::uint32_t width, std::uint32_t height) {
  // Writes big-endian, as PNG requires: at i = 0 the shift is 24, so the highest byte goes first.
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  put(16, width);
  put(20, height);
  // Must come after both sizes are written, because the checksum covers them. It spans 17 bytes
  // from offset 12, the 4 of the chunk type and the 13 of the header data, and is stored right
  // behind them at 29.
  put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs out of each other's folder.
    _dir = std::filesystem::temp_directory_path() /
           ("media-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_dir);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }
  std::filesystem::path _dir;
};

}  // namespace

TEST(ImageCodec, PngRoundTripIsExactWithAlpha) {
  Texture source = Gradient(37, 21);
  EncodeResult png = ImageCodec::EncodeToPng(source);
  ASSERT_TRUE(png.ok()) << png.status.message;
  ImageResult back = ImageCodec::Decode(png.bytes);
  ASSERT_TRUE(back.ok()) << back.status.message;
  EXPECT_EQ(back.image->Width(), 37);
  EXPECT_EQ(back.image->Height(), 21);
  EXPECT_EQ(back.image->Pixels(), source.Pixels());
}

TEST(ImageCodec, JpegRoundTripKeepsSizeAndColoursAtHighQuality) {
  Texture source = Gradient(64, 48);
  EncodeResult high = ImageCodec::EncodeToJpg(source, 95);
  EncodeResult low = ImageCodec::EncodeToJpg(source, 10);
  ASSERT_TRUE(high.ok());
  ASSERT_TRUE(low.ok());
  EXPECT_LT(low.bytes.size(), high.bytes.size());
  ImageResult back = ImageCodec::Decode(high.bytes);
  ASSERT_TRUE(back.ok()) << back.status.message;
  EXPECT_EQ(back.image->Width(), 64);
  EXPECT_EQ(back.image->Height(), 48);
  // Alpha is left out because JPEG does not store it; the decoder fills in 255, as the next check
  // shows.
  EXPECT_LE(MaxDifference(source, *back.image, false), 24);
  for (std::size_t i = 3; i < back.image->Pixels().size(); i += 4) ASSERT_EQ(back.image->Pixels()[i], 255);
}

TEST(ImageCodec, EncodingRefusesEmptyImagesAndBadQuality) {
  EXPECT_FALSE(ImageCodec::EncodeToJpg(Texture(0, 0), 90).ok());
  EXPECT_FALSE(ImageCodec::EncodeToPng(Texture(3, 0)).ok());
  EXPECT_FALSE(ImageCodec::EncodeToJpg(Gradient(2, 2), 0).ok());
  EXPECT_FALSE(ImageCodec::EncodeToJpg(Gradient(2, 2), 101).ok());
}

TEST(ImageCodec, TruncatedOrDamagedImagesAreAStatus) {
  Bytes jpg = ImageCodec::EncodeToJpg(Gradient(64, 64), 90).bytes;
  Bytes png = ImageCodec::EncodeToPng(Gradient(64, 64)).bytes;
  Bytes pngFlipped = png;
  for (std::size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i) pngFlipped[i] ^= 0xa5;
  Bytes pngShortData(png.begin(), png.begin() + png.size() / 2);
  // The last 12 bytes of a PNG are its complete end chunk, so this stream closes properly but
  // lacks image data in the middle.
  pngShortData.insert(pngShortData.end(), png.end() - 12, png.end());
  Bytes jpgNoSize = jpg;
  for (std::size_t i = 2; i + 8 < jpgNoSize.size(); ++i) {
    // After the two marker bytes come two length bytes and one precision byte, which puts the
    // height at offsets 5 and 6. The loop bound keeps those writes inside the buffer.
    if (jpgNoSize[i] == 0xFF && jpgNoSize[i + 1] == 0xC0) {  // baseline frame header: zero the height
      jpgNoSize[i + 5] = 0;
      jpgNoSize[i + 6] = 0;
      break;
    }
  }
  struct Case {
    const char* name;
    Bytes data;
    MediaError expected;
  } cases[] = {
      {"empty", {}, MediaError::Unsupported},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, MediaError::Unsupported},
      {"jpeg signature only", Bytes(jpg.begin(), jpg.begin() + 3), MediaError::Corrupt},
      {"jpeg cut in the header", Bytes(jpg.begin(), jpg.begin() + 200), MediaError::Corrupt},
      {"jpeg cut in half", Bytes(jpg.begin(), jpg.begin() + jpg.size() / 2), MediaError::Corrupt},
      {"jpeg without its end", Bytes(jpg.begin(), jpg.end() - 2), MediaError::Corrupt},
      {"jpeg with zero height", jpgNoSize, MediaError::Corrupt},
      {"png signature only", Bytes(png.begin(), png.begin() + 8), MediaError::Corrupt},
      {"png cut in the header", Bytes(png.begin(), png.begin() + 20), MediaError::Corrupt},
      {"png cut in half", Bytes(png.begin(), png.begin() + png.size() / 2), MediaError::Corrupt},
      {"png without its end", Bytes(png.begin(), png.end() - 12), MediaError::Corrupt},
      {"png missing image data", pngShortData, MediaError::Corrupt},
      {"png bytes flipped", pngFlipped, MediaError::Corrupt},
      {"png claiming a huge size", WithPngSize(png, 100000, 100000), MediaError::TooLarge},
  };
  for (const Case& c : cases) {
    ImageResult result = ImageCodec::Decode(c.data);
    EXPECT_EQ(result.status.error, c.expected) << c.name << ": " << result.status.message;
    EXPECT_FALSE(result.image.has_value()) << c.name;
    // The texture entry point has to fail on the same bytes and leave its handle empty.
    EXPECT_FALSE(ImageCodec::DecodeTexture(c.data).texture) << c.name;
  }
}

TEST(ImageCodec, DecodesByContentNotByName) {
  Bytes png = ImageCodec::EncodeToPng(Gradient(5, 5)).bytes;
  // No file name is passed, so the format can come only from the bytes.
  TextureResult texture = ImageCodec::DecodeTexture(png, TextureWrapMode::Repeat);
  ASSERT_TRUE(texture.ok());
  EXPECT_EQ(texture.texture->WrapMode(), TextureWrapMode::Repeat);
  EXPECT_TRUE(PngCodec::Sniff(png.data(), png.size()));
  EXPECT_FALSE(JpegCodec::Sniff(png.data(), png.size()));
}

TEST_F(TempDir, SavesAndLoadsFiles) {
  Texture source = Gradient(16, 8);
  ASSERT_TRUE(ImageCodec::SavePngFile(source, _dir / "a.png").ok());
  ASSERT_TRUE(ImageCodec::SaveJpgFile(source, 90, _dir / "b.jpg").ok());
  TextureResult png = ImageCodec::LoadTexture(_dir / "a.png");
  TextureResult jpg = ImageCodec::LoadTexture(_dir / "b.jpg");
  ASSERT_TRUE(png.ok());
  ASSERT_TRUE(jpg.ok());
  EXPECT_EQ(png.texture->Pixels(), source.Pixels());
  // No wrap mode was passed to LoadTexture, so this is its default.
  EXPECT_EQ(png.texture->WrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(jpg.texture->Width(), 16);
  EXPECT_EQ(ImageCodec::LoadTexture(_dir / "missing.png").status.error, MediaError::NotFound);
  // Saving does not create the absent folder.
  EXPECT_EQ(ImageCodec::SavePngFile(source, _dir / "no-folder" / "a.png").error, MediaError::IoError);
}
