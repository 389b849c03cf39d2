#include "core/ui/widgets/InputScroll.h"

#include <algorithm>

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/SnapScrollWheel.h"
#include "platform/ui/Text.h"

namespace varko {

void InputScroll::Load(const SceneValues& v) {
  value = ReadInt(v, "value", value);
  type = ReadInt(v, "valueType", type);
  minValue = ReadInt(v, "minValue", minValue);
  maxValue = ReadInt(v, "maxValue", maxValue);
  _thousandTextPath = ReadString(v, "thousandText", _thousandTextPath);
}

void InputScroll::Awake() {
  if (!_thousandTextPath.empty())
    if (Object* o = ResolveObjectPath(object(), _thousandTextPath))
      if (auto* t = o->GetComponent<Text>()) _label = t->handle();
  SetValue(value);
}

void InputScroll::OnDestroy() { Listen(false); }

void InputScroll::Init() {
  if (_initialised) return;
  _initialised = true;
  if (auto* w = GetComponentInChildren<SnapScrollWheel>(true)) {
    w->transitionSpeed = WHEEL_SPEED;
    _wheel = w->handle();
  }
}

void InputScroll::Listen(bool on) {
  auto* w = dynamic_cast<SnapScrollWheel*>(_wheel.Get());
  if (!w) return;
  if (_listener) w->onScrolling.RemoveListener(_listener);
  _listener = 0;
  if (on) {
    auto h = handleAs<InputScroll>();
    _listener = w->onScrolling.AddListener([h](int s) {
      if (auto* self = h.Get()) self->OnWheel(s);
    });
  }
}

int InputScroll::Thousands(int v) { return v < 1000 ? 0 : v / 1000; }
// The hundreds digit (the fourth character of the number written with six digits).
int InputScroll::HundredsDigit(int v) { return (v < 0 ? -v : v) / 100 % 10; }

void InputScroll::SetValue(int v) {
  value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  Init();
  Listen(false);
  _thousands = _startThousands = Thousands(value);
  _startHundreds = HundredsDigit(value);
  _minThousands = Thousands(minValue);
  _maxThousands = Thousands(maxValue);
  _minHundreds = HundredsDigit(minValue);
  _maxHundreds = HundredsDigit(maxValue);
  UpdateLabel();
  if (auto* w = dynamic_cast<SnapScrollWheel*>(_wheel.Get())) w->ScrollTo(_startHundreds, true);
  _lastIndex = _startHundreds;
  Listen(true);
}

std::string InputScroll::LabelText() const {
  return (type == 0 ? "R$ " : "") + std::to_string(_thousands) + ".";
}

void InputScroll::UpdateLabel() {
  if (auto* t = dynamic_cast<Text*>(_label.Get())) t->SetText(LabelText());
}

void InputScroll::OnWheel(int s) {
  auto* w = dynamic_cast<SnapScrollWheel*>(_wheel.Get());
  if (_lastIndex == 9 && s == 0) ++_thousands;
  else if (_lastIndex == 0 && s == 9) --_thousands;
  UpdateLabel();
  bool atEdge = (_thousands == _maxThousands && s == 9 && _maxHundreds == 9) ||
                (_thousands == _minThousands && s == 0 && _minHundreds == 0) || (_thousands == 0 && s == 0) ||
                (_thousands == 999 && s == 9);
  if (atEdge) {
    if (w) w->SetWrapAround(false);
  } else if (_thousands > _maxThousands || (_thousands == _maxThousands && s > _maxHundreds)) {
    _thousands = _maxThousands;
    s = _maxHundreds;
    Listen(false);
    if (w) w->ScrollTo(s, true);
    Listen(true);
    UpdateLabel();
  } else if (_thousands < _minThousands || (_thousands == _minThousands && s < _minHundreds)) {
    _thousands = _minThousands;
    s = _minHundreds;
    Listen(false);
    if (w) w->ScrollTo(s, true);
    Listen(true);
    UpdateLabel();
  } else if (w) {
    w->SetWrapAround(true);
  }
  value = _thousands * 1000 + s * 100;
  _lastIndex = s;
}

}  // namespace varko
