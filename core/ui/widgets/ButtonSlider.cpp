/*
 * Measures the move from press to release and reports its direction through onSwipe, while clicks
 * go out separately through onClick.
 */
#include "core/ui/widgets/ButtonSlider.h"

#include <cmath>

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void ButtonSlider::Load(const SceneValues& v) {
  Selectable::Load(v);
  mobileMinSwipeLength = ReadFloat(v, "mobileMinSwipeLength", mobileMinSwipeLength);
  LoadPersistentCalls(onClick, *this, v, "onClick");
}

ButtonSlider::Swipe ButtonSlider::Classify(Vec2 v, float minLength, bool* longEnough) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (longEnough) *longEnough = len >= minLength;
  if (len < minLength || len <= 0) return Swipe::None;
  // Scaled to length one, the vector matches a direction when it lies within 30 degrees of that
  // axis. (100, 30) becomes about (0.96, 0.29) and is Right; (100, 100) becomes 0.71 on both axes
  // and is None.
  float x = v.x / len, y = v.y / len;
  if (y > 0 && x > -0.5f && x < 0.5f) return Swipe::Up;
  if (y < 0 && x > -0.5f && x < 0.5f) return Swipe::Down;
  if (y > -0.5f && y < 0.5f && x < 0) return Swipe::Left;
  if (y > -0.5f && y < 0.5f && x > 0) return Swipe::Right;
  return Swipe::None;
}

void ButtonSlider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  _first = e.position;
  swipeDirection = Swipe::None;
}

void ButtonSlider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  _last = e.position;
  // Screen y grows downwards; a swipe up has a positive y here.
  Vec2 v{_last.x - _first.x, _first.y - _last.y};
  bool longEnough = false;
  Swipe s = Classify(v, mobileMinSwipeLength, &longEnough);
  // A short move raises no event and keeps the None set at the press; a long diagonal one does
  // raise onSwipe, with None.
  if (!longEnough) return;
  swipeDirection = s;
  onSwipe.Invoke(s);
}

void ButtonSlider::OnPointerClick(PointerEventData& e) {
  if (!e.primaryButton || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace varko
