#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace varko {

// Something drawn in the UI: a colour, whether it takes touches, and two multipliers that
// widgets drive without touching the colour itself (the state tint of a button, the alpha of a
// cross-fade).
class Graphic : public Component {
 public:
  void Load(const SceneValues& v) override;

  const Color& color() const { return _color; }
  void SetColor(const Color& c) {
    _color = c;
    _styleId.clear();
  }
  // A style-sheet colour by id; resolved now when the UI is running, else when waking.
  void SetStyleColor(const std::string& id);
  const std::string& styleColorId() const { return _styleId; }

  bool raycastTarget = true;

  // Moves the drawn alpha towards `alpha` over `duration` seconds (0: at once).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  void CrossFadeColor(const Color& tint, float duration, bool ignoreTimeScale);
  float fadeAlpha() const { return _fadeAlpha; }
  const Color& tint() const { return _tint; }
  void SetFadeAlpha(float a) { _fadeAlpha = a; }
  void SetTint(const Color& c) { _tint = c; }
  // The colour as drawn, before the canvas groups' alpha.
  Color drawnColor() const;

 protected:
  void Awake() override;

 private:
  void ResolveStyle();
  Color _color = Color::White();
  std::string _styleId;
  float _fadeAlpha = 1;
  Color _tint = Color::White();
  int _fadeTween = 0;
  int _tintTween = 0;
};

}  // namespace varko
