/*
 * Drives audio playback in two ways: through an AudioSource component on a virtual clock with a
 * recording sink, and through the SDL output with its dummy driver. The fixture builds a runtime
 * with one scene object. Time moves by advancing the clock and then running a frame, and the tests
 * read the outcome from the source and from the sink's records. Only the SDL test waits in real
 * time.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "platform/device/Device.h"
#include "platform/media/AudioPlayback.h"
#include "platform/media/AudioSource.h"
#include "platform/media/OggVorbisDecoder.h"
#include "platform/media/SdlAudioOutput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "tests/platform/media/VorbisTestEncoder.h"

namespace varko {
namespace {

using platform::media::AudioClip;
using platform::media::AudioClipHandle;
using platform::media::MediaError;

// The length follows from the sample count: 0.5 seconds at 8000 Hz becomes 4000 mono samples of
// 0.1.
AudioClipHandle Clip(const std::string& name, double seconds, int rate = 8000) {
  AudioClip c(1, rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f));
  c.SetName(name);
  return AudioClipHandle::Create(std::move(c));
}

class Narration : public ::testing::Test {
 protected:
  Narration() : rt(clock, device, ".") {
    // Registered before the object below is built from JSON that names the AudioSource type.
    RegisterAudioComponents(rt.registry());
    Scene& s = rt.CreateEmptyScene("T", 0);
    Object* o = rt.Instantiate(nlohmann::json::parse(R"({"name":"Pager","components":[
      {"type":"AudioSource","volume":0.5,"loop":"yes"}]})"),
                               s.CreateRoot("Root"));
    source = o->GetComponent<AudioSource>();
    rt.RunFrame();
    sink = AudioPlayback::Of(rt).recording();
  }
  void Seconds(double s, double step = 0.1) {
    // The 1e-9 margin keeps rounding from adding a frame: ten steps of 0.1 sum to slightly less
    // than 1.
    for (double t = 0; t < s - 1e-9; t += step) {
      clock->Advance(step);
      rt.RunFrame();
    }
  }
  // Declared before rt because members are built in this order and rt's constructor takes both;
  // they also outlive it.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime rt;
  AudioSource* source = nullptr;
  platform::media::RecordingAudioSink* sink = nullptr;
};

TEST_F(Narration, ClipsPlayInOrderAndEndAfterTheirLengthOnTheVirtualClock) {
  ASSERT_TRUE(sink) << "headless playback records";
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FALSE(source->loop);  // a mistyped value keeps the default
  auto one = Clip("panel-1", 1.0), two = Clip("panel-2", 2.0);
  ASSERT_TRUE(source->Play(one).ok());
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.5);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(source->Play(two).ok());  // the playing clip is stopped first
  EXPECT_TRUE(sink->Played().back().clip.SameAsset(two));
  // 1.9 and then 0.2 more seconds bracket the clip's end at 2.0.
  Seconds(1.9);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(sink->Played().size(), 2u);
  EXPECT_EQ(sink->PlayedNames(), (std::vector<std::string>{"panel-1", "panel-2"}));
  const auto& first = sink->Played()[0];
  const auto& second = sink->Played()[1];
  // The second Play cut this clip after 0.5 of its 1.0 seconds, so it counts as stopped; the other
  // one ran out by itself.
  EXPECT_TRUE(first.stopped);
  EXPECT_NEAR(first.endedAt - first.startedAt, 0.5, 1e-6);
  EXPECT_FALSE(second.stopped);
  EXPECT_NEAR(second.endedAt - second.startedAt, 2.0, 1e-6);
  EXPECT_FLOAT_EQ(second.volume, 0.5f);
  EXPECT_FALSE(second.clip);  // an ended clip is not kept alive by the record
}

TEST_F(Narration, LoopsStopsHidingAndDestroyedClips) {
  source->loop = true;
  source->Play(Clip("music", 0.3));
  // One second covers the 0.3 second clip more than three times.
  Seconds(1);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->loop = false;
  source->Play(Clip("hidden", 5));
  source->gameObject()->SetActive(false);  // a hidden source falls silent
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(sink->Played().back().stopped);
  source->gameObject()->SetActive(true);
  auto doomed = Clip("doomed", 5);
  source->Play(doomed);
  doomed.Destroy();
  // One frame is enough for playback to drop the destroyed asset, although the clip had 5 seconds
  // to run.
  Seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(sink->Playing().empty());
}

TEST_F(Narration, AClipThatDoesNotDecodeGivesAnErrorAndPlaysNothing) {
  auto tone = EncodeVorbisTone(1, 8000, 0.5);
  platform::media::Bytes cut(tone.begin(), tone.begin() + static_cast<long>(tone.size() / 2));
  platform::media::Bytes text{'n', 'o', 't', ' ', 'o', 'g', 'g'};
  EXPECT_EQ(platform::media::OggVorbisDecoder::Decode(cut).status.error, MediaError::Corrupt);
  auto bad = platform::media::OggVorbisDecoder::Decode(text);
  EXPECT_EQ(bad.status.error, MediaError::Unsupported);
  // A failed decode leaves the clip handle empty, and Play answers that with a status instead of
  // starting a voice.
  auto status = source->Play(bad.clip);
  EXPECT_EQ(status.error, MediaError::InvalidInput);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(sink->Played().empty());
  auto good = platform::media::OggVorbisDecoder::Decode(tone);
  ASSERT_TRUE(good.ok());
  EXPECT_TRUE(source->Play(good.clip).ok());
  EXPECT_NEAR(sink->Played().back().length, 0.5, 1e-3);
}

// The sound device through SDL's dummy driver, which consumes samples in real time.
TEST(SdlAudio, QueuedClipsEndOnTheDeviceAndStopAtOnce) {
  // Set before Open, so that SDL finds the driver choice when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto out = platform::media::SdlAudioOutput::Open(error);
  if (!out) GTEST_SKIP() << "no SDL audio: " << error;
  EXPECT_EQ(out->Play({}, 1, false).status.error, MediaError::InvalidInput);
  auto longClip = out->Play(Clip("long", 10, 22050), 1, false);
  auto shortClip = out->Play(Clip("short", 0.05, 44100), 1, false);
  ASSERT_TRUE(longClip.ok() && shortClip.ok());
  out->Update(0);
  EXPECT_TRUE(out->IsPlaying(shortClip.voice));
  // The deadline makes a clip that never ends fail the test instead of hanging it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (out->IsPlaying(shortClip.voice) && std::chrono::steady_clock::now() < deadline) {
    SDL_Delay(5);
    out->Update(0.005);
  }
  EXPECT_FALSE(out->IsPlaying(shortClip.voice));
  EXPECT_TRUE(out->IsPlaying(longClip.voice));
  out->Stop(longClip.voice);
  EXPECT_FALSE(out->IsPlaying(longClip.voice));
}

}  // namespace
}  // namespace varko
