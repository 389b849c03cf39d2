#pragma once

#include <functional>
#include <string>

#include "core/ui/ControllerBase.h"
#include "platform/media/AudioClip.h"

namespace varko {

class OnboardView;

// An onboarding pager's work: the hand-over at its end (the screen or scene it opens, the sign-in
// detour, the selling flow) and the download of its narration clips.
class OnboardController : public Controller<OnboardView> {
 public:
  static constexpr const char* kTypeName = "OnboardController";

  // The end of the pager: opens `nextInterface` (or the scene of that name); a sign-in there
  // continues with `resetInterface` in place of the pager's entry.
  void Finish(const std::string& nextInterface, const std::string& resetInterface, bool setOnHistoric, bool scene);
  // The documents pager's back button: the wizard shows again without either document's camera.
  void Back(const std::string& nextInterface, bool setOnHistoric);
  // Loads the clip `name` of `directory` (the kept copy or the media host's); `onClip` with the
  // clip, `onEnd` when the job ends, both only while this controller lives. False when it cannot
  // be asked for (no downloads, or a name that is not a plain file name).
  bool LoadClip(const std::string& directory, const std::string& name, bool fromCache,
                std::function<void(platform::media::AudioClipHandle)> onClip, std::function<void(bool failed)> onEnd);
};

}  // namespace varko
