#include "platform/ui/Graphic.h"

#include "platform/ui/SceneRead.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void Graphic::Load(const SceneValues& v) {
  if (auto c = ReadColor(v, "color")) {
    _color = c->color;
    _styleId = c->styleId;
  }
  raycastTarget = ReadBool(v, "raycastTarget", raycastTarget);
}

void Graphic::Awake() { ResolveStyle(); }

void Graphic::SetStyleColor(const std::string& id) {
  _styleId = id;
  if (gameObject()) ResolveStyle();
}

void Graphic::ResolveStyle() {
  if (_styleId.empty()) return;
  _color = UiSystem::Of(runtime()).ResolveColor(_styleId);
}

Color Graphic::drawnColor() const {
  Color c = _color * _tint;
  c.a *= _fadeAlpha;
  return c;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  auto& tweens = UiSystem::Of(runtime()).tweens();
  tweens.Cancel(_fadeTween);
  _fadeTween = 0;
  if (duration <= 0) {
    _fadeAlpha = alpha;
    return;
  }
  float from = _fadeAlpha;
  auto h = handleAs<Graphic>();
  TweenOptions o;
  o.ease = Ease::Linear;
  o.unscaled = ignoreTimeScale;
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
