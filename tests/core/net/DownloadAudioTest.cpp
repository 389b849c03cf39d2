/*
 * Runs LoadAudio jobs through the download queue against the simulator and checks both the decoded
 * clip and the copy on disk. Load queues one job, pumps frames until its outcome arrives and
 * returns what the callbacks wrote; the tests compare that with the known tone, the source file
 * and the request count.
 */
#include <optional>

#include "platform/media/AudioClip.h"
#include "tests/core/net/DownloadFixture.h"

namespace varko::test {
namespace {

// Has no leading slash, because joining an absolute path in Stored would drop the temporary root.
const std::string DIRECTORY = "register/audio/";
const std::string CLIP = "sample_tone.ogg";
// The committed clip: a 440 Hz tone, mono, 22050 Hz, 0.5 s.
constexpr int CLIP_FREQUENCY = 22050;
// 22050 frames a second for 0.5 s makes 11025.
constexpr std::size_t CLIP_FRAMES = 11025;

class DownloadAudioTest : public DownloadFixture {
 protected:
  struct Run {
    std::optional<DownloadOutcome> outcome;
    int finished = 0;
    platform::media::AudioClipHandle clip;
  };
  Run Load(const std::string& filename, bool onlineRead) {
    Run run;
    auto job = queue->Tasks().LoadAudio(
        DIRECTORY, filename, onlineRead,
        [&run](platform::media::AudioClipHandle clip) {
          ++run.finished;
          run.clip = std::move(clip);
        },
        true, MediaUrl("/"));
    queue->Add(std::move(job), "", [&run](DownloadOutcome o) { run.outcome = o; });
    EXPECT_TRUE(Pump([&] { return run.outcome.has_value(); }));
    return run;
  }
  std::filesystem::path Stored(const std::string& filename) const {
    return harness->temporaryRoot() / DIRECTORY / filename;
  }
  // ASSERT needs a void function and leaves only this helper, so the calling test goes on.
  static void ExpectTheTone(const Run& run) {
    ASSERT_EQ(run.finished, 1);
    ASSERT_TRUE(run.clip);
    EXPECT_EQ(run.clip->Channels(), 1);
    EXPECT_EQ(run.clip->Frequency(), CLIP_FREQUENCY);
    EXPECT_EQ(run.clip->Samples(), CLIP_FRAMES);
    EXPECT_DOUBLE_EQ(run.clip->Length(), 0.5);
  }
};

TEST_F(DownloadAudioTest, DownloadsDecodesAndKeepsTheClip) {
  Run run = Load(CLIP, true);
  EXPECT_EQ(run.outcome, DownloadOutcome::Done);
  ExpectTheTone(run);
  EXPECT_EQ(ReadAll(Stored(CLIP)), SourceMedia("/" + DIRECTORY + CLIP));

  // The kept copy plays without another request.
  const int requests = RequestsFor("/" + DIRECTORY + CLIP);
  Run offline = Load(CLIP, false);
  EXPECT_EQ(offline.outcome, DownloadOutcome::Done);
  ExpectTheTone(offline);
  EXPECT_EQ(RequestsFor("/" + DIRECTORY + CLIP), requests);
}

TEST_F(DownloadAudioTest, ClipThatIsMissingOrNotVorbisNeverFinishes) {
  Run missing = Load("missing.ogg", true);
  EXPECT_EQ(missing.outcome, DownloadOutcome::Failed);
  EXPECT_EQ(missing.finished, 0);

  harness->sim()->Script(MediaKey("/" + DIRECTORY + CLIP), {operator_sim::ScriptedReply::Garbage()});
  Run garbage = Load(CLIP, true);
  EXPECT_EQ(garbage.outcome, DownloadOutcome::Failed);
  EXPECT_EQ(garbage.finished, 0);
  // Bytes that cannot be decoded must not stay behind, or a later offline read would find them.
  EXPECT_FALSE(std::filesystem::exists(Stored(CLIP)));
}

}  // namespace
}  // namespace varko::test
