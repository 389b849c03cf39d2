#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class ToggleGroup;
class Graphic;

// An on/off switch. Its graphic (the check mark) is shown when on, faded or at once. In a group
// that does not allow switching off, tapping the toggle that is on keeps it on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };
  static constexpr float FADE_DURATION = 0.1f;

  void Load(const SceneValues& v) override;
  void OnPointerClick(PointerEventData& e) override;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  UiEvent<bool> onValueChanged;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void PlayEffect(bool instant);
  bool _isOn = false;
  std::string _graphicPath;
  std::string _groupPath;
  Handle<Component> _graphic;
  Handle<Component> _group;
};

}  // namespace varko
