/*
 * Mixes the playing voices into stereo floats and pushes them to an SDL device queue. Update must
 * be called regularly: it drops finished voices and then tops the queue up to a fixed lead, since
 * no callback fetches audio. As mixing runs ahead of hearing, a voice has two ends, one when its
 * last sample is mixed and one when the device has consumed it; `_mixedFrames` minus the queue
 * length links the two.
 */
#include "platform/media/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::media {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // From here on the destructor must undo the init, also when opening the device fails.
  out->_subsystem = true;
  SDL_AudioSpec want{}, have{};
  want.freq = FREQUENCY;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  // No changes allowed: SDL converts to whatever the hardware needs.
  out->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->_device == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL opens devices paused; without this the queue would never drain.
  SDL_PauseAudioDevice(out->_device, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (_device) SDL_CloseAudioDevice(_device);
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

PlayResult SdlAudioOutput::Play(const AudioClipHandle& clip, float volume, bool loop) {
  if (!clip) return {MediaStatus::Failure(MediaError::InvalidInput, "no audio clip to play"), 0};
  if (clip->Channels() <= 0 || clip->Frequency() <= 0)
    return {MediaStatus::Failure(MediaError::InvalidInput, "audio clip without a format"), 0};
  _voices.push_back({_next++, clip, std::clamp(volume, 0.0f, 1.0f), loop});
  return {MediaStatus::Ok(), _voices.back().id};
}

void SdlAudioOutput::Stop(VoiceId voice) {
  // Affects later mixing only; frames already queued are still heard.
  std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

std::uint64_t SdlAudioOutput::PlayedFrames() const {
  // One frame is two floats, 8 bytes. With 4800 frames mixed and 9600 bytes queued, 1200 are
  // waiting and 3600 count as played.
  std::uint64_t queued = SDL_GetQueuedAudioSize(_device) / (2 * sizeof(float));
  return _mixedFrames > queued ? _mixedFrames - queued : 0;
}

bool SdlAudioOutput::IsPlaying(VoiceId voice) const {
  for (const auto& v : _voices)
    if (v.id == voice) return v.clip && (!v.mixedOut || PlayedFrames() < v.endFrame);
  return false;
}

void SdlAudioOutput::Mix(std::size_t frames) {
  _buffer.assign(frames * 2, 0.0f);
  for (auto& v : _voices) {
    const AudioClip* clip = v.clip.get();
    if (!clip || v.mixedOut) continue;
    const auto& data = clip->Data();
    const int channels = clip->Channels();
    const double length = static_cast<double>(clip->Samples());
    // Clip frames to advance per output frame: a clip at half the output rate moves 0.5, so every
    // second output frame is interpolated.
    const double step = static_cast<double>(clip->Frequency()) / FREQUENCY;
    for (std::size_t f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (v.loop && length > 0) {
          // Keeps the fraction across the loop point: with length 100, position 100.5 becomes 0.5.
          v.position = std::fmod(v.position, length);
        } else {
          v.mixedOut = true;
          // Counted on the same scale as `_mixedFrames`, so PlayedFrames can be compared with it
          // directly.
          v.endFrame = _mixedFrames + f;
          break;
        }
      }
      auto i0 = static_cast<std::size_t>(v.position);
      // The last sample has no successor and is blended with itself, even in a looping clip.
      std::size_t i1 = std::min(i0 + 1, clip->Samples() - 1);
      auto t = static_cast<float>(v.position - static_cast<double>(i0));
      for (int c = 0; c < 2; ++c) {
        int source = std::min(c, channels - 1);  // mono goes to both sides
        float a = data[i0 * channels + source], b = data[i1 * channels + source];
        _buffer[f * 2 + c] += (a + (b - a) * t) * v.volume;
      }
      v.position += step;
    }
  }
  // Voices are summed, so several loud ones can pass the valid range.
  for (float& s : _buffer) s = std::clamp(s, -1.0f, 1.0f);
  SDL_QueueAudio(_device, _buffer.data(), static_cast<Uint32>(_buffer.size() * sizeof(float)));
  _mixedFrames += frames;
}

void SdlAudioOutput::Update(double) {
  // Voices whose clip was destroyed, or that have been heard to their end, are dropped.
  std::uint64_t played = PlayedFrames();
  std::erase_if(_voices, [played](const Voice& v) { return !v.clip || (v.mixedOut && played >= v.endFrame); });
  std::uint64_t queued = SDL_GetQueuedAudioSize(_device) / (2 * sizeof(float));
  auto ahead = static_cast<std::uint64_t>(AHEAD_SECONDS * FREQUENCY);
  // Only the shortfall is mixed: a queue 300 frames below the target gets 300 new ones, a full one
  // gets none.
  if (queued < ahead) Mix(static_cast<std::size_t>(ahead - queued));
}

}  // namespace platform::media
