#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class Runtime;

// Marks an overlay over a screen (a dialog, a viewer in full screen): while it is shown, the
// device's back key closes it through its own close button, as a tap on that button would,
// instead of leaving the screen. Of several shown, the one drawn on top goes first.
class BackClosesOverlay : public Component {
 public:
  // Child path of the button that closes the overlay; without one the back key dismisses the
  // overlay itself (a question left unanswered: neither of its choices runs).
  std::string button;

  void Load(const SceneValues& values) override;

  // Hands the back key to the topmost shown overlay; false when none is shown. An overlay whose
  // button cannot be pressed now still takes the key, so the screen under it stays.
  static bool CloseTopmost(Runtime& runtime);
};

}  // namespace varko
