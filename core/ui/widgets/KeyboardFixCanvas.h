#pragma once

#include "platform/runtime/Component.h"

namespace varko {

class CanvasScreenAutoFix;

// Lifts the screen above the on-screen keyboard so that the text input being edited stays
// visible, and puts the screen back when the keyboard hides.
class KeyboardFixCanvas : public Component {
 public:
  static constexpr float DEFAULT_OFFSET = 0.025f;

  void Load(const SceneValues& v) override;

  float normalizedOffsetY = DEFAULT_OFFSET;
  int lastKeyboardHeight() const { return _lastHeight; }
  // Reacts to a keyboard height in screen pixels.
  void OnKeyboardHeight(int height);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  CanvasScreenAutoFix* ScreenFix() const;
  int _listener = 0;
  int _lastHeight = 0;
};

}  // namespace varko
