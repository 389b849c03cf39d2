#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class Button;
class Slider;

// A camera exposure control: a button that shows or hides a slider.
class ExposureControl : public Component {
 public:
  void Load(const SceneValues& v) override;

  Button* button() const;
  Slider* slider() const;
  // Slider at 0 with maximum 1; the control shown, the slider hidden.
  void ResetValues();
  void SetSliderValues(float min, float max);

 protected:
  void Awake() override;

 private:
  std::string _buttonPath, _sliderPath;
  Handle<Component> _button, _slider;
};

}  // namespace varko
