#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class Image;

// Tells a tap from a long hold: released within 0.3 s it is a click; held longer it is a hold,
// shown by the hold image filling over 15 s, that ends when the finger lifts or the 15 s pass.
class ButtonClickHold : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr double CLICK_TIME = 0.3;
  static constexpr double MaxHoldTime = 15;

  void Load(const SceneValues& v) override;

  UiEvent<> onClick;
  UiEvent<> onHoldDown;
  UiEvent<> onHoldUp;
  bool pressed = false;

  Image* button() const;
  Image* holdButton() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  Task Hold();
  void ResetFills();
  std::string _buttonPath, _holdPath;
  Handle<Component> _button, _hold;
  bool _down = false;
  double _pressTime = 0;
  Coroutine _task;
};

}  // namespace varko
