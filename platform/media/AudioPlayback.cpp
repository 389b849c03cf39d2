/*
 * Ties an audio output to the runtime's frame loop: a Poll hook advances it by unscaled time, and
 * a wake source asks for frames while it is busy. Of falls back to a recording sink when nothing
 * was installed.
 */
#include "platform/media/AudioPlayback.h"

#include <limits>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

AudioPlayback::AudioPlayback(Runtime& runtime, std::unique_ptr<platform::media::AudioOutput> output)
    : _runtime(runtime), _output(std::move(output)) {
  _hook = _runtime.AddFrameHook(FramePhase::Poll, [this] { _output->Update(_runtime.time().unscaledDeltaTime()); });
  _wakeSource = _runtime.AddWakeSource(
      [this] { return _output && _output->Busy() ? 0.0 : std::numeric_limits<double>::infinity(); });
}

AudioPlayback::~AudioPlayback() {
  if (_hook) _runtime.RemoveFrameHook(_hook);
  _runtime.RemoveWakeSource(_wakeSource);
}

AudioPlayback& AudioPlayback::Of(Runtime& runtime) {
  if (auto* p = runtime.GetService<AudioPlayback>()) return *p;
  return Install(runtime, std::make_unique<platform::media::RecordingAudioSink>());
}

AudioPlayback& AudioPlayback::Install(Runtime& runtime, std::unique_ptr<platform::media::AudioOutput> output) {
  // The old hook goes before the new player adds its own; zeroing it keeps the old destructor from
  // removing it twice.
  if (auto* old = runtime.GetService<AudioPlayback>(); old && old->_hook) {
    runtime.RemoveFrameHook(old->_hook);
    old->_hook = 0;
  }
  return runtime.SetService(std::make_shared<AudioPlayback>(runtime, std::move(output)));
}

}  // namespace varko
