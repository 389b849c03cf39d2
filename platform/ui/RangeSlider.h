#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A horizontal slider with two handles choosing a range inside [minValue, maxValue]. A press
// takes the nearer handle (outside both, the one on that side) and a drag moves it; the lower
// value never passes the upper one. The fill spans the range. onValueChanged reports both
// values on every change by touch or by the notifying setters; onPointerUp reports the release
// of a touch that pressed the slider.
class RangeSlider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Thumb { None, Low, High };

  void Load(const SceneValues& v) override;

  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  // New bounds (swapped when given the wrong way round); the handles are pulled inside them
  // without notifying.
  void SetBounds(float min, float max);
  float lowValue() const { return _low; }
  float highValue() const { return _high; }
  void SetValues(float low, float high) { Set(low, high, true); }
  void SetValuesWithoutNotify(float low, float high) { Set(low, high, false); }
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool on);
  float normalizedLow() const { return Normalized(_low); }
  float normalizedHigh() const { return Normalized(_high); }
  // The handle being dragged.
  Thumb activeThumb() const { return _active; }
  Object* lowHandleRect() const { return _lowHandle.Get(); }
  Object* highHandleRect() const { return _highHandle.Get(); }
  Object* fillRect() const { return _fill.Get(); }

  UiEvent<float, float> onValueChanged;
  UiEvent<> onPointerUp;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}

 protected:
  void Awake() override;

 private:
  void Set(float low, float high, bool notify);
  float Clamp(float v) const;
  float Normalized(float v) const;
  float ValueAt(Vec2 screen) const;
  void MoveActive(Vec2 screen);
  void UpdateVisuals();

  float _min = 0, _max = 1, _low = 0, _high = 1;
  bool _wholeNumbers = false;
  Thumb _active = Thumb::None;
  std::string _lowPath = "LowHandle", _highPath = "HighHandle", _fillPath = "Fill";
  Handle<Object> _lowHandle, _highHandle, _fill;
};

}  // namespace varko
