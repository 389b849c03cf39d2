#include "core/ui/widgets/TextBoxSlider.h"

#include <algorithm>
#include <cmath>

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/ui/widgets/WidgetHooks.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void TextBoxSlider::Load(const SceneValues& v) {
  _sliderPath = ReadString(v, "slider", _sliderPath);
  _labelPath = ReadString(v, "textObject", _labelPath);
  additionalText = ReadString(v, "additionalText", additionalText);
  applyOnlyMaxValue = ReadBool(v, "applyOnlyMaxValue", applyOnlyMaxValue);
  applyMinMaxValue = ReadBool(v, "applyMinMaxValue", applyMinMaxValue);
  minValue = ReadFloat(v, "minValue", minValue);
  maxValue = ReadFloat(v, "maxValue", maxValue);
  applyManualText = ReadBool(v, "applyManualText", applyManualText);
  margin = ReadFloat(v, "margin", margin);
}

Slider* TextBoxSlider::slider() const { return dynamic_cast<Slider*>(_slider.Get()); }
Text* TextBoxSlider::label() const { return dynamic_cast<Text*>(_label.Get()); }

void TextBoxSlider::Setup() {
  if (_setup) return;
  _setup = true;
  Slider* s = nullptr;
  if (!_sliderPath.empty())
    if (Object* o = ResolveObjectPath(object(), _sliderPath)) s = o->GetComponent<Slider>();
  if (!s) s = GetComponent<Slider>();
  if (s) _slider = s->handle();
  Object* lo = _labelPath.empty() ? nullptr : ResolveObjectPath(object(), _labelPath);
  if (lo) {
    _labelObject = lo->handle();
    _startY = lo->rect().anchoredPosition.y;
    if (auto* t = lo->GetComponentInChildren<Text>(true)) _label = t->handle();
  }
  if (s) {
    _lastValue = s->value();
    _lastMin = s->minValue();
    _lastMax = s->maxValue();
  }
}

void TextBoxSlider::Start() {
  Setup();
  ResetText();
}

void TextBoxSlider::OnEnable() {
  if (_setup) ResetText();
}

void TextBoxSlider::Update() {
  Slider* s = slider();
  if (!s) return;
  if (s->value() == _lastValue && s->minValue() == _lastMin && s->maxValue() == _lastMax) return;
  _lastValue = s->value();
  _lastMin = s->minValue();
  _lastMax = s->maxValue();
  ResetText();
}

float TextBoxSlider::ShownNumber() const {
  Slider* s = slider();
  if (!s) return 0;
  float v = s->value();
  if (applyOnlyMaxValue) {
    // The reciprocal of the value; a value of 0 has none and shows 0.
    if (v == 0 || maxValue == 0) return 0;
    return maxValue * (1 / maxValue) / v;
  }
  if (applyMinMaxValue) {
    float lo = s->minValue(), hi = s->maxValue();
    float t = lo == hi ? 0 : std::clamp((v - hi) / (lo - hi), 0.0f, 1.0f);
    return minValue + t * (maxValue - minValue);
  }
  return v;
}

std::string TextBoxSlider::FormatNumber(float number) const {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(WidgetHooks::Of(runtime()).locale.c_str());
  icu::DecimalFormat fmt(icu::UnicodeString("0.#"), new icu::DecimalFormatSymbols(locale, status), status);
  std::string s;
  if (U_SUCCESS(status)) {
    fmt.setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    icu::UnicodeString out;
    fmt.format(static_cast<double>(number), out);
    out.toUTF8String(s);
  }
  return s + additionalText;
}

void TextBoxSlider::ResetText() {
  if (applyManualText) return;
  if (Text* t = label()) t->SetText(FormatNumber(ShownNumber()));
}

void TextBoxSlider::SetManualText(const std::string& text) {
  if (!applyManualText) return;
  if (Text* t = label()) t->SetText(text);
}

void TextBoxSlider::SetPosition() {
  Slider* s = slider();
  Object* lo = _labelObject.Get();
  if (!s || !lo) return;
  float h = UiSystem::Of(runtime()).layout().CanvasRect(s->object()).height;
  float n = s->normalizedValue();
  float share = s->direction() == Slider::Direction::BottomToTop ? n : 1 - n;
  lo->rect().anchoredPosition.y = _startY - h * share + margin;
}

}  // namespace varko
