/*
 * Decides what colour a graphic is drawn in and whether it takes touches. The base colour, the
 * tint and the fade alpha are stored apart and multiplied when drawn, so a fade never overwrites
 * the colour itself. Fades run as tweens of the UI system, at most one for the alpha and one for
 * the tint.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/EventData.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {

// A component that answers a pointer: every selectable, scroll view and drag or click handler.
bool HandlesTouches(Component& c) {
  return dynamic_cast<IPointerDownHandler*>(&c) || dynamic_cast<IPointerUpHandler*>(&c) ||
         dynamic_cast<IPointerClickHandler*>(&c) || dynamic_cast<IInitializePotentialDragHandler*>(&c) ||
         dynamic_cast<IBeginDragHandler*>(&c) || dynamic_cast<IDragHandler*>(&c) ||
         dynamic_cast<IEndDragHandler*>(&c) || dynamic_cast<IScrollHandler*>(&c);
}

}  // namespace

void Graphic::Load(const SceneValues& v) {
  if (auto c = ReadColor(v, "color")) {
    _color = c->color;
    _styleId = c->styleId;
  }
  // The key's presence counts, not its value: an explicit false also switches off the search in
  // TakesTouches.
  if (v.contains("raycastTarget")) _raycastFromScene = true;
  raycastTarget = ReadBool(v, "raycastTarget", raycastTarget);
}

bool Graphic::TakesTouches() const {
  if (raycastTarget) return true;
  if (!_targetWhereHandled || _raycastFromScene || !gameObject()) return false;
  for (auto* c : gameObject()->GetComponents<Component>())
    if (c != this && c->enabled() && HandlesTouches(*c)) return true;
  for (Object* o = gameObject(); o; o = o->parent())
    for (auto* s : o->GetComponents<Selectable>())
      if (s->targetGraphic() == this) return true;
  return false;
}

void Graphic::Awake() { ResolveStyle(); }

void Graphic::SetStyleColor(const std::string& id) {
  _styleId = id;
  // Without an object there is no runtime to ask, so just the id is kept and Awake resolves it.
  if (gameObject()) ResolveStyle();
}

void Graphic::ResolveStyle() {
  if (_styleId.empty()) return;
  _color = UiSystem::Of(runtime()).ResolveColor(_styleId);
}

Color Graphic::drawnColor() const {
  Color c = _color * _tint;
  // A colour and tint that give alpha 0.8, with a fade of 0.5, are drawn at alpha 0.4.
  c.a *= _fadeAlpha;
  return c;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  auto& tweens = UiSystem::Of(runtime()).tweens();
  // The running fade is cancelled even for a zero duration, or its next step would overwrite the
  // new value.
  tweens.Cancel(_fadeTween);
  _fadeTween = 0;
  if (duration <= 0) {
    _fadeAlpha = alpha;
    return;
  }
  // Starting from the current value avoids a jump: a fade to 1 that interrupts another at 0.4
  // passes 0.7 halfway.
  float from = _fadeAlpha;
  auto h = handleAs<Graphic>();
  TweenOptions o;
  o.ease = Ease::Linear;
  o.unscaled = ignoreTimeScale;
  // The step captures a handle instead of `this`, so it does nothing once the graphic is gone.
  _fadeTween = tweens.Start(LifeTokenPtr(), duration, [h, from, alpha](float t) {
    if (Graphic* g = h.Get()) g->_fadeAlpha = from + (alpha - from) * t;
  }, o);
}

void Graphic::CrossFadeColor(const Color& tint, float duration, bool ignoreTimeScale) {
  auto& tweens = UiSystem::Of(runtime()).tweens();
  tweens.Cancel(_tintTween);
  _tintTween = 0;
  if (duration <= 0) {
    _tint = tint;
    return;
  }
  Color from = _tint;
  auto h = handleAs<Graphic>();
  TweenOptions o;
  o.ease = Ease::Linear;
  o.unscaled = ignoreTimeScale;
  _tintTween = tweens.Start(LifeTokenPtr(), duration, [h, from, tint](float t) {
    if (Graphic* g = h.Get()) g->_tint = Color::Lerp(from, tint, t);
  }, o);
}

}  // namespace varko
