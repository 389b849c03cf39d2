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

  // Whether the graphic takes touches as the scene or code set it. Images and raw images start
  // unset; they take touches when their object handles touches (see TakesTouches).
  bool raycastTarget = true;
  // What the hit test asks: the flag, or for an image the scene left unset, whether its own
  // object handles touches (a button, toggle, slider, input, scroll view, drag or click handler)
  // or it is the target graphic of a selectable above it.
  bool TakesTouches() const;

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
  // For images: not a target unless the scene says so or the object handles touches.
  void TargetOnlyWhereTouchesAreHandled() {
    raycastTarget = false;
    _targetWhereHandled = true;
  }

 private:
  void ResolveStyle();
  Color _color = Color::White();
  std::string _styleId;
  float _fadeAlpha = 1;
  Color _tint = Color::White();
  int _fadeTween = 0;
  int _tintTween = 0;
  bool _targetWhereHandled = false;
  bool _raycastFromScene = false;
};

}  // namespace varko
