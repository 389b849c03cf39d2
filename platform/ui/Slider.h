/*
 * Declares a slider that adds a bounded value to the press and tint handling of its base. Value
 * changes go through the private Set, which decides whether onValueChanged is raised, while Load
 * writes the fields directly and stays silent.
 */
#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A value between `minValue` and `maxValue` set by pressing or dragging along the slider; the
// fill rect grows to the value and the handle sits at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  void Load(const SceneValues& v) override;

  float value() const { return _value; }
  // Raises the event only if the value differs after clamping and rounding.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return _direction; }
  void SetDirection(Direction d);
  // Together with vertical() this splits the four directions into an axis and a sense along it.
  bool reverseValue() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  bool vertical() const { return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom; }
  Object* fillRect() const { return _fill.Get(); }
  Object* handleRect() const { return _handle.Get(); }

  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(Vec2 screen);
  // _min may be the larger bound; the value then falls as the normalised value rises.
  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
  // Kept from Load until Awake resolves them into the handles below.
  std::string _fillPath, _handlePath;
  Handle<Object> _fill, _handle;
};

}  // namespace varko
