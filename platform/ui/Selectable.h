#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventData.h"

namespace varko {

class Graphic;

// Base of the widgets that take touches: the interactable flag (gated by the canvas groups
// above), the pressed state, selection, and a colour tint of the target graphic by state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.88f, 0.88f, 0.88f, 1};  // the fill darkened by 12 %
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0;  // a press shows in the frame it happens
  };

  void Load(const SceneValues& v) override;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  // The own flag and every canvas group above that does not ignore its parents.
  bool IsInteractable() const;
  void Select();
  bool isPressed() const { return _pressed; }
  bool isSelected() const { return _selected; }
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void ApplyState(bool instant);

 private:
  enum class State { Normal, Pressed, Disabled };
  State CurrentState() const;
  bool _interactable = true;
  bool _pressed = false;
  bool _selected = false;
  std::string _targetPath;
  Handle<Component> _target;
  bool _hasTarget = false;
  int _lastState = -1;
};

}  // namespace varko
