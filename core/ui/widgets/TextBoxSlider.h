#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class Slider;
class Text;

// A label that follows a slider: it shows the slider's value (or a value derived from it) with
// one optional decimal and a suffix, and can move along the slider. Manual text replaces the
// number while it is on.
class TextBoxSlider : public Component {
 public:
  static constexpr float DEFAULT_MARGIN = 14;

  void Load(const SceneValues& v) override;

  std::string additionalText;
  bool applyOnlyMaxValue = false;
  bool applyMinMaxValue = false;
  float minValue = 0;
  float maxValue = 1;
  bool applyManualText = false;
  float margin = DEFAULT_MARGIN;

  void ResetText();
  void SetPosition();
  void SetManualText(const std::string& text);
  // The number shown for the slider's current state.
  float ShownNumber() const;
  // The number written as the label writes it ("0.#" in the device's culture) with the suffix.
  std::string FormatNumber(float number) const;

  Slider* slider() const;
  Text* label() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Setup();
  std::string _sliderPath, _labelPath;
  Handle<Component> _slider, _label;
  Handle<Object> _labelObject;
  bool _setup = false;
  float _startY = 0;
  float _lastValue = 0, _lastMin = 0, _lastMax = 0;
};

}  // namespace varko
