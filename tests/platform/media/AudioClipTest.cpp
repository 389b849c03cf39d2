/*
 * Runs the Ogg Vorbis decoder over tones generated in memory, first intact and then damaged, and
 * checks that damage comes back as a failed status with an empty clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/OggVorbisDecoder.h"
#include "tests/platform/media/VorbisTestEncoder.h"

using namespace platform::media;

TEST(OggVorbisDecoder, DecodesChannelsRateAndLength) {
  struct Case {
    int channels, rate;
    double seconds;
  } cases[] = {{1, 22050, 0.5}, {2, 44100, 1.25}};
  for (const Case& c : cases) {
    AudioClipResult result = OggVorbisDecoder::Decode(EncodeVorbisTone(c.channels, c.rate, c.seconds));
    ASSERT_TRUE(result.ok()) << result.status.message;
    ASSERT_TRUE(result.clip);
    EXPECT_EQ(result.clip->Channels(), c.channels);
    EXPECT_EQ(result.clip->Frequency(), c.rate);
    // Samples are counted per channel: 1.25 seconds at 44100 Hz gives 55125, not doubled for
    // stereo.
    EXPECT_EQ(result.clip->Samples(), static_cast<std::size_t>(c.seconds * c.rate));
    EXPECT_NEAR(result.clip->Length(), c.seconds, 1e-9);
    float peak = 0;
    for (float s : result.clip->Data()) peak = std::max(peak, std::fabs(s));
    // The tone has an amplitude of 0.5; the wide bounds allow for lossy coding but catch silence
    // and wrong scaling.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 0.8f);
  }
}

TEST(OggVorbisDecoder, DamagedInputIsAStatus) {
  Bytes good = EncodeVorbisTone(1, 22050, 1.0);
  // The intact stream has to decode, or the failures below would prove nothing.
  ASSERT_TRUE(OggVorbisDecoder::Decode(good).ok());

  Bytes flipped = good;
  // XOR with a nonzero value is certain to change each of the 64 bytes.
  for (std::size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) flipped[i] ^= 0x5a;
  Bytes headerBroken = good;
  headerBroken[40] ^= 0xff;
  struct Case {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"not ogg", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}},
      {"magic only", Bytes{'O', 'g', 'g', 'S'}},
      {"cut in the headers", Bytes(good.begin(), good.begin() + 100)},
      {"cut in the middle", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"last byte missing", Bytes(good.begin(), good.end() - 1)},
      {"bytes flipped", flipped},
      {"header flipped", headerBroken},
  };
  for (const Case& c : cases) {
    AudioClipResult result = OggVorbisDecoder::Decode(c.data);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_FALSE(result.clip) << c.name;
  }
}
