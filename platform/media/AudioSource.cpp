/*
 * Plays a clip through the runtime's AudioPlayback and remembers the voice it got, where 0 means
 * none. Stop and isPlaying act on that voice alone.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioPlayback.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

void AudioSource::Load(const SceneValues& v) {
  if (auto it = v.find("volume"); it != v.end()) {
    // Out-of-range volumes are clamped, so 1.5 becomes 1; a non-finite one keeps the current
    // value.
    if (it->is_number() && std::isfinite(it->get<float>())) volume = std::clamp(it->get<float>(), 0.0f, 1.0f);
    else Log::Warning("scene value volume is not a number");
  }
  if (auto it = v.find("loop"); it != v.end()) {
    if (it->is_boolean()) loop = it->get<bool>();
    else Log::Warning("scene value loop is not true or false");
  }
}

platform::media::MediaStatus AudioSource::Play() {
  // Stopping first also clears _voice, so after a failed start isPlaying is false.
  Stop();
  auto r = AudioPlayback::Of(runtime()).output().Play(clip, volume, loop);
  if (!r.ok()) {
    Log::Warning("audio not played on " + object().Path() + ": " + r.status.message);
    return r.status;
  }
  _voice = r.voice;
  return r.status;
}

void AudioSource::Stop() {
  if (!_voice) return;
  // Looked up without Of, so that stopping never creates a playback service.
  if (auto* p = runtime().GetService<AudioPlayback>()) p->output().Stop(_voice);
  _voice = 0;
}

bool AudioSource::isPlaying() const {
  if (!_voice) return false;
  auto* p = runtime().GetService<AudioPlayback>();
  return p && p->output().IsPlaying(_voice);
}

void RegisterAudioComponents(ComponentRegistry& r) { r.Register<AudioSource>("AudioSource"); }

}  // namespace varko
