/*
 * Simulates playback on a clock that moves only in Update. Play appends a record, Stop or Update
 * closes it by setting endedAt, and a negative endedAt is what marks a voice as playing. Closed
 * records stay in the list without their clip, so the history keeps growing while the audio can be
 * freed.
 */
#include "platform/media/RecordingAudioSink.h"

#include <cmath>

namespace platform::media {

PlayResult RecordingAudioSink::Play(const AudioClipHandle& clip, float volume, bool loop) {
  if (!clip) return {MediaStatus::Failure(MediaError::InvalidInput, "no audio clip to play"), 0};
  Record r;
  r.voice = _next++;
  r.name = clip->Name();
  r.clip = clip;
  r.length = clip->Length();
  r.startedAt = _now;
  r.loop = loop;
  r.volume = volume;
  // A clip without samples has nothing to play: it ends as it starts.
  if (!loop && r.length <= 0) {
    r.endedAt = _now;
    r.clip = {};
  }
  _played.push_back(std::move(r));
  return {MediaStatus::Ok(), _played.back().voice};
}

RecordingAudioSink::Record* RecordingAudioSink::Find(VoiceId voice) {
  for (auto& r : _played)
    if (r.voice == voice) return &r;
  return nullptr;
}

const RecordingAudioSink::Record* RecordingAudioSink::Find(VoiceId voice) const {
  return const_cast<RecordingAudioSink*>(this)->Find(voice);
}

void RecordingAudioSink::Stop(VoiceId voice) {
  Record* r = Find(voice);
  // Unknown voices are ignored, and a voice that already ended keeps its first end time.
  if (!r || r->endedAt >= 0) return;
  r->endedAt = _now;
  r->stopped = true;
  r->clip = {};
}

bool RecordingAudioSink::IsPlaying(VoiceId voice) const {
  const Record* r = Find(voice);
  return r && r->endedAt < 0;
}

void RecordingAudioSink::Update(double seconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  _now += seconds;
  for (auto& r : _played) {
    if (r.endedAt >= 0) continue;
    if (!r.clip) {
      r.endedAt = _now;  // destroyed while playing
      r.stopped = true;
    } else if (!r.loop && _now - r.startedAt >= r.length - 1e-9) {
      // Uses the exact end, not the clock: a 1 second clip started at 0 and updated twice by 0.6
      // ends at 1.0, not 1.2.
      r.endedAt = r.startedAt + r.length;
      r.clip = {};
    }
  }
}

std::vector<std::string> RecordingAudioSink::PlayedNames() const {
  std::vector<std::string> out;
  for (const auto& r : _played) out.push_back(r.name);
  return out;
}

// The pointers lead into `_played`, so a later Play may invalidate them.
std::vector<const RecordingAudioSink::Record*> RecordingAudioSink::Playing() const {
  std::vector<const Record*> out;
  for (const auto& r : _played)
    if (r.endedAt < 0) out.push_back(&r);
  return out;
}

}  // namespace platform::media
