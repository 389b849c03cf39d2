#include "core/ui/widgets/ExposureControl.h"

#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Slider.h"

namespace varko {

void ExposureControl::Load(const SceneValues& v) {
  _buttonPath = ReadString(v, "button", _buttonPath);
  _sliderPath = ReadString(v, "slider", _sliderPath);
}

Button* ExposureControl::button() const { return dynamic_cast<Button*>(_button.Get()); }
Slider* ExposureControl::slider() const { return dynamic_cast<Slider*>(_slider.Get()); }

void ExposureControl::Awake() {
  Object* b = ResolveObjectPath(object(), _buttonPath.empty() ? "Button" : _buttonPath);
  Object* s = ResolveObjectPath(object(), _sliderPath.empty() ? "Slider" : _sliderPath);
  if (b)
    if (auto* c = b->GetComponent<Button>()) _button = c->handle();
  if (s)
    if (auto* c = s->GetComponent<Slider>()) _slider = c->handle();
  if (Button* button = this->button()) {
    auto self = handleAs<ExposureControl>();
    button->onClick.AddPersistentListener([self] {
      if (auto* ec = self.Get())
        if (Slider* sl = ec->slider()) sl->object().SetActive(!sl->object().activeSelf());
    });
  }
}

void ExposureControl::ResetValues() {
  if (Slider* s = slider()) {
    s->SetMaxValue(1);
    s->SetValue(0);
    s->object().SetActive(false);
  }
  object().SetActive(true);
}

void ExposureControl::SetSliderValues(float min, float max) {
  if (Slider* s = slider()) {
    s->SetMinValue(min);
    s->SetMaxValue(max);
    s->SetValue(0);
  }
}

}  // namespace varko
