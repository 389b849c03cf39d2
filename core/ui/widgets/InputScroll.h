#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class SnapScrollWheel;
class Text;

// A value in whole hundreds picked on a digit wheel: the thousands in a label ("R$ 12." for a
// price, "12." otherwise) and the hundreds on a wheel of ten entries, 0 to 9, found among the
// children. Turning the wheel past 9 or back past 0 carries into the thousands; the value stays
// within [minValue, maxValue]. Scene values: "valueType" (for `type`), "minValue", "maxValue",
// "value" and "thousandText" (the path of the thousands label).
class InputScroll : public Component {
 public:
  static constexpr int DEFAULT_MAX = 999900;
  static constexpr float WHEEL_SPEED = 10;

  void Load(const SceneValues& v) override;

  int Value() const { return value; }
  void SetValue(int v);

  int value = 0;
  int type = 0;  // 0: a price, anything else a plain number
  int minValue = 0;
  int maxValue = DEFAULT_MAX;

  int thousands() const { return _thousands; }
  std::string LabelText() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Init();
  void Listen(bool on);
  void OnWheel(int selected);
  void UpdateLabel();
  static int Thousands(int v);
  static int HundredsDigit(int v);

  std::string _thousandTextPath;
  Handle<Component> _label;
  Handle<Component> _wheel;
  int _listener = 0;
  bool _initialised = false;
  int _thousands = 0;
  int _minThousands = 0, _maxThousands = 0;
  int _minHundreds = 0, _maxHundreds = 0;
  int _startThousands = 0, _startHundreds = 0;
  int _lastIndex = -1;
};

}  // namespace varko
