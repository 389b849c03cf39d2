#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/media/ImageCodec.h"
#include "platform/media/MediaBudget.h"
#include "platform/media/OggVorbisDecoder.h"
#include "tests/platform/media/VorbisTestEncoder.h"

using namespace platform::media;

namespace {

Bytes Jpeg(int width, int height) {
  Texture image(width, height);
  for (std::size_t i = 0; i < image.Pixels().size(); ++i) image.Pixels()[i] = static_cast<std::uint8_t>(i * 7 % 251);
  return ImageCodec::EncodeToJpg(image, 80).bytes;
}

Bytes Png(int width, int height) { return ImageCodec::EncodeToPng(Texture(width, height)).bytes; }

constexpr std::size_t KB = 1024;

}  // namespace

// A picture is decoded to at most the pixel cap: a JPEG past it at the largest scale (in eighths)
// that fits, a PNG past it refused, since its codec cannot reduce it.
TEST(DecodeLimits, PicturesPastThePixelCapAreReducedOrRefused) {
  struct Case {
    const char* name;
    Bytes data;
    std::uint64_t maxPixels;
    int width, height;  // 0: refused as TooLarge
  };
  const std::vector<Case> cases = {
      {"jpeg within the cap", Jpeg(1000, 500), MAX_DECODED_PIXELS, 1000, 500},
      {"jpeg twice the panorama", Jpeg(4096, 2048), MAX_DECODED_PIXELS, 2048, 1024},
      {"jpeg a little past the cap", Jpeg(2200, 1100), MAX_DECODED_PIXELS, 1925, 963},
      {"jpeg reduced to an eighth", Jpeg(512, 512), 64 * 64, 64, 64},
      {"jpeg past even an eighth", Jpeg(512, 512), 63 * 63, 0, 0},
      {"png within the cap", Png(64, 48), 64 * 48, 64, 48},
      {"png past the cap", Png(64, 48), 64 * 48 - 1, 0, 0},
  };
  for (const auto& c : cases) {
    const ImageResult result = ImageCodec::Decode(c.data, {.maxPixels = c.maxPixels});
    if (c.width == 0) {
      EXPECT_EQ(result.status.error, MediaError::TooLarge) << c.name;
      continue;
    }
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.status.message;
    EXPECT_EQ(result.image->Width(), c.width) << c.name;
    EXPECT_EQ(result.image->Height(), c.height) << c.name;
    EXPECT_EQ(result.image->Pixels().size(), static_cast<std::size_t>(c.width) * c.height * 4) << c.name;
  }
}

// Every decoded picture and clip holds its bytes against the one budget while it lives; what does
// not fit is refused before anything is allocated, and a destroyed or dropped asset gives its room back.
TEST(MediaBudget, DecodedPicturesAndClipsShareOneLimit) {
  MediaBudget budget(1024 * KB);
  const Bytes picture = Jpeg(256, 256);  // 256 KB decoded
  std::vector<TextureHandle> kept;
  for (int i = 0; i < 4; ++i) {
    auto decoded = ImageCodec::DecodeTexture(picture, TextureWrapMode::Clamp, {.budget = &budget});
    ASSERT_TRUE(decoded.ok()) << i;
    kept.push_back(decoded.texture);
  }
  EXPECT_EQ(budget.Used(), 1024 * KB);
  auto refused = ImageCodec::DecodeTexture(picture, TextureWrapMode::Clamp, {.budget = &budget});
  EXPECT_EQ(refused.status.error, MediaError::NoRoom);
  EXPECT_EQ(OggVorbisDecoder::Decode(EncodeVorbisTone(1, 8000, 1.0), &budget).status.error, MediaError::NoRoom);

  kept[0].Destroy();  // through one handle: every copy reads empty and the room is free
  EXPECT_EQ(budget.Used(), 768 * KB);
  const auto clip = OggVorbisDecoder::Decode(EncodeVorbisTone(2, 8000, 1.0), &budget);
  ASSERT_TRUE(clip.ok());
  EXPECT_EQ(budget.Used(), 768 * KB + clip.clip->Data().size() * sizeof(float));
  kept.clear();
  EXPECT_EQ(budget.Used(), clip.clip->Data().size() * sizeof(float));
  MediaBudget tiny(100);
  EXPECT_EQ(OggVorbisDecoder::Decode(EncodeVorbisTone(1, 8000, 1.0), &tiny).status.error, MediaError::NoRoom);
}

// Cached assets that nothing else uses are released least recently used first when room is
// needed, and all of them by the memory cleaning; one still shown stays.
TEST(MediaBudget, CachedAssetsGoLeastRecentlyUsedFirst) {
  MediaBudget budget(300);
  std::map<std::string, TextureHandle> cache;
  std::vector<std::string> released;
  const auto add = [&](const std::string& name) {
    auto charge = budget.Reserve(100);
    ASSERT_TRUE(charge);
    cache[name] = TextureHandle::Create(Texture(1, 1), charge);
    budget.MarkCached(
        charge, [&, name] { return cache[name].UseCount() > 1; },
        [&, name] {
          released.push_back(name);
          cache.erase(name);
        });
  };
  add("a");
  add("b");
  add("c");
  budget.Touch(cache["a"].Charge());
  const TextureHandle shown = cache["b"];  // on a screen: not the cache's alone
  add("d");                                // room for one: "c" is the oldest unused
  EXPECT_EQ(released, (std::vector<std::string>{"c"}));
  EXPECT_FALSE(budget.Reserve(250));  // "a" and "d" released, "b" still shown: 50 short
  EXPECT_EQ(released, (std::vector<std::string>{"c", "a", "d"}));
  EXPECT_TRUE(shown);
  EXPECT_EQ(budget.Used(), 100u);
  add("e");
  budget.ReleaseUnused();
  EXPECT_EQ(released, (std::vector<std::string>{"c", "a", "d", "e"}));
  EXPECT_EQ(budget.Used(), 100u);
}

// A screen switch's memory cleaning keeps the most recently used assets that nothing shows, up to
// the retained bytes; what is shown is never released.
TEST(MediaBudget, AScreenSwitchKeepsTheMostRecentlyUsedUpToTheRetainedBytes) {
  MediaBudget budget(1000);
  EXPECT_EQ(budget.Retained(), 250u);
  std::map<std::string, TextureHandle> cache;
  std::vector<std::string> released;
  for (const std::string name : {"a", "b", "c", "d"}) {
    auto charge = budget.Reserve(100);
    ASSERT_TRUE(charge);
    cache[name] = TextureHandle::Create(Texture(1, 1), charge);
    budget.MarkCached(
        charge, [&, name] { return cache[name].UseCount() > 1; },
        [&, name] {
          released.push_back(name);
          cache.erase(name);
        });
  }
  const TextureHandle shown = cache["d"];
  budget.Touch(cache["a"].Charge());  // oldest first now: b, c, d, a
  budget.ReleaseUnusedBeyond(150);
  EXPECT_EQ(released, (std::vector<std::string>{"b", "c"}));
  budget.ReleaseUnusedBeyond(100);
  EXPECT_EQ(released, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(budget.Used(), 200u);
  budget.ReleaseUnusedBeyond(0);
  EXPECT_EQ(released, (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_TRUE(shown);
  EXPECT_EQ(budget.Used(), 100u);
}
