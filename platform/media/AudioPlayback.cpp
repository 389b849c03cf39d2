#include "platform/media/AudioPlayback.h"

#include "platform/media/SdlAudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

AudioPlayback::AudioPlayback(Runtime& runtime, std::unique_ptr<platform::media::AudioOutput> output)
    : _runtime(runtime), _output(std::move(output)) {
  _hook = _runtime.AddFrameHook(FramePhase::Poll, [this] { _output->Update(_runtime.time().unscaledDeltaTime()); });
}

AudioPlayback::~AudioPlayback() {
  if (_hook) _runtime.RemoveFrameHook(_hook);
}

AudioPlayback& AudioPlayback::Of(Runtime& runtime) {
  if (auto* p = runtime.GetService<AudioPlayback>()) return *p;
  return Install(runtime, std::make_unique<platform::media::RecordingAudioSink>());
}

AudioPlayback& AudioPlayback::Install(Runtime& runtime, std::unique_ptr<platform::media::AudioOutput> output) {
  if (auto* old = runtime.GetService<AudioPlayback>(); old && old->_hook) {
    runtime.RemoveFrameHook(old->_hook);
    old->_hook = 0;
  }
  return runtime.SetService(std::make_shared<AudioPlayback>(runtime, std::move(output)));
}

AudioPlayback& AudioPlayback::InstallDevice(Runtime& runtime) {
  std::string error;
  if (auto device = platform::media::SdlAudioOutput::Open(error)) return Install(runtime, std::move(device));
  Log::Warning("no sound device, clips play silently: " + error);
  return Install(runtime, std::make_unique<platform::media::RecordingAudioSink>());
}

}  // namespace varko
