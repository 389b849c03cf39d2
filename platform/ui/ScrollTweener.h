#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class ScrollRect;

// Glides the ScrollRect on the same object to a normalised position (1 at the top, as the
// scroll view counts) over a duration, easing out. onTweenEnd is raised when the glide ends,
// also when a new glide or a drag of the view cuts it short, so a waiting owner always hears.
class ScrollTweener : public Component {
 public:
  static constexpr float DEFAULT_DURATION = 1;

  void Load(const SceneValues& v) override;

  void TweenVertical(float normalized) { Glide(normalized, 1, duration); }
  void TweenVertical(float normalized, float seconds) { Glide(normalized, 1, seconds); }
  void TweenHorizontal(float normalized, float seconds) { Glide(normalized, 0, seconds); }
  void Stop();
  bool isTweening() const { return _running; }

  float duration = DEFAULT_DURATION;
  Ease ease = Ease::OutCubic;
  UiEvent<> onTweenEnd;

 protected:
  void LateUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  void Glide(float target, int axis, float seconds);
  void Finish();
  ScrollRect* Scroll() const;
  int _tween = 0;
  bool _running = false;
};

}  // namespace varko
