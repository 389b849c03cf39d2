#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A button that also tells the direction of a swipe made on it (press to release, at least
// `mobileMinSwipeLength` screen pixels).
class ButtonSlider : public Selectable, public IPointerClickHandler {
 public:
  enum class Swipe { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
  static constexpr float DEFAULT_MIN_SWIPE = 50;

  void Load(const SceneValues& v) override;

  float mobileMinSwipeLength = DEFAULT_MIN_SWIPE;
  Swipe swipeDirection = Swipe::None;
  UiEvent<> onClick;
  UiEvent<Swipe> onSwipe;

  // The direction of a swipe vector (x right, y up); None when shorter than `minLength`.
  static Swipe Classify(Vec2 v, float minLength, bool* longEnough = nullptr);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  Vec2 _first{}, _last{};
};

}  // namespace varko
