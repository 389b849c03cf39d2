#include "core/ui/widgets/KeyboardFixCanvas.h"

#include "core/ui/widgets/CanvasScreenAutoFix.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void KeyboardFixCanvas::Load(const SceneValues& v) {
  normalizedOffsetY = ReadFloat(v, "normalizedOffsetY", normalizedOffsetY);
}

void KeyboardFixCanvas::OnEnable() {
  auto h = handleAs<KeyboardFixCanvas>();
  _listener = UiSystem::Of(runtime()).keyboard().AddHeightListener([h](int height) {
    if (auto* self = h.Get()) self->OnKeyboardHeight(height);
  });
}

void KeyboardFixCanvas::OnDisable() {
  UiSystem::Of(runtime()).keyboard().RemoveHeightListener(_listener);
  _listener = 0;
}

void KeyboardFixCanvas::OnDestroy() {
  if (_listener) UiSystem::Of(runtime()).keyboard().RemoveHeightListener(_listener);
  _listener = 0;
}

CanvasScreenAutoFix* KeyboardFixCanvas::ScreenFix() const { return GetComponentInParent<CanvasScreenAutoFix>(); }

void KeyboardFixCanvas::OnKeyboardHeight(int height) {
  auto& ui = UiSystem::Of(runtime());
  CanvasScreenAutoFix* fix = ScreenFix();
  if (height < 1) {
    if (fix) fix->SetStandardCanvas();
  } else if (Object* selected = ui.eventSystem().currentSelectedGameObject();
             selected && selected->GetComponent<InputField>() && fix) {
    Canvas* canvas = GetComponentInParent<Canvas>();
    float screenH = ui.screenSize().y;
    float scale = canvas ? canvas->ScaleFactorFor(ui.screenSize()) : 1;
    float canvasH = screenH / scale;
    // The field's place is measured with the screen at its standard offsets.
    RectTransform before = fix->object().rect();
    fix->SetStandardCanvas();
    Rect r = ui.layout().CanvasRect(*selected);
    float top = (r.y + r.height) / canvasH - normalizedOffsetY;
    float h = r.height / canvasH;
    float lift = (static_cast<float>(height) / screenH - (top - h)) * (screenH / scale);
    if (lift >= 0) fix->SetSize(0, lift, 0, lift);
    else fix->object().rect() = before;
  }
  _lastHeight = height;
}

}  // namespace varko
