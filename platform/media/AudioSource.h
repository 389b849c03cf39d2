#pragma once

#include "platform/media/AudioClip.h"
#include "platform/media/MediaStatus.h"
#include "platform/runtime/Component.h"

namespace varko {

class ComponentRegistry;

// Plays one clip at a time through the runtime's audio output. Hidden or destroyed, it stops.
// Scene values: "volume" (0..1, 1), "loop" (false).
class AudioSource : public Component {
 public:
  void Load(const SceneValues& v) override;

  platform::media::AudioClipHandle clip;
  float volume = 1;
  bool loop = false;

  // Plays `clip` from its start, stopping what this source played before. An empty or destroyed
  // clip plays nothing and gives an InvalidInput status.
  platform::media::MediaStatus Play();
  platform::media::MediaStatus Play(platform::media::AudioClipHandle c) {
    clip = std::move(c);
    return Play();
  }
  void Stop();
  bool isPlaying() const;

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  std::uint64_t _voice = 0;
};

// Registers AudioSource under its type name, for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace varko
