/*
 * Animates the normalised position of the ScrollRect on the same object. The tween methods lead to
 * Glide, which ends a running glide and then hands the tween system a setter that interpolates
 * from the current position to the target. Completion, Stop and the zero-length case meet in
 * Finish, where _running makes sure onTweenEnd is raised once per glide.
 */
#include "platform/ui/ScrollTweener.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void ScrollTweener::Load(const SceneValues& v) {
  duration = std::max(0.0f, ReadFloat(v, "duration", duration));
  ease = ReadEnum(v, "ease", ease,
                  {{"Linear", Ease::Linear},
                   {"OutQuad", Ease::OutQuad},
                   {"OutCubic", Ease::OutCubic},
                   {"InOutQuad", Ease::InOutQuad},
                   {"InOutCubic", Ease::InOutCubic}});
  LoadPersistentCalls(onTweenEnd, *this, v, "onTweenEnd");
}

ScrollRect* ScrollTweener::Scroll() const { return GetComponent<ScrollRect>(); }

void ScrollTweener::Glide(float target, int axis, float seconds) {
  ScrollRect* scroll = Scroll();
  if (!scroll || !std::isfinite(target)) return;
  // Ends the glide being replaced while _running still belongs to it, so its onTweenEnd comes
  // before the new one starts.
  Stop();
  target = std::clamp(target, 0.0f, 1.0f);
  scroll->StopMovement();
  float from = axis == 0 ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
  auto self = handleAs<ScrollTweener>();
  auto set = [self, axis, from, target](float t) {
    ScrollTweener* me = self.Get();
    ScrollRect* s = me ? me->Scroll() : nullptr;
    if (!s) return;
    float v = from + (target - from) * t;
    if (axis == 0) s->SetHorizontalNormalizedPosition(v);
    else s->SetVerticalNormalizedPosition(v);
  };
  // Must precede the zero-length path: Finish returns at once while _running is false, and the end
  // would go unreported.
  _running = true;
  if (seconds <= 0) {
    set(1);
    Finish();
    return;
  }
  TweenOptions options;
  options.ease = ease;
  options.unscaled = true;
  options.onComplete = [self] {
    if (auto* me = self.Get()) me->Finish();
  };
  _tween = UiSystem::Of(runtime()).tweens().Start(LifeTokenPtr(), seconds, set, std::move(options));
}

void ScrollTweener::Finish() {
  if (!_running) return;
  // Cleared before the event, so a glide started by a listener is not overwritten here.
  _running = false;
  _tween = 0;
  onTweenEnd.Invoke();
}

void ScrollTweener::Stop() {
  if (!_running) return;
  UiSystem::Of(runtime()).tweens().Cancel(_tween);
  Finish();
}

void ScrollTweener::LateUpdate() {
  // A finger on the view takes over from the glide.
  if (ScrollRect* s = Scroll(); _running && s && s->isDragging()) Stop();
}

}  // namespace varko
