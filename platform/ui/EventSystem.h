#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Object.h"
#include "platform/ui/EventData.h"

namespace varko {

class UiSystem;

// Turns the frame's pointer events into UI events: hit test from the topmost drawn graphic down,
// press, release (to the pressed object), click (only when released on the object that took the
// press, and not after a drag), drag begin / drag / drag end once the pointer moved past the
// drag threshold, scroll, and selection (a press selects the widget under it, or clears the
// selection). Typed text goes to the focused text input.
class EventSystem {
 public:
  static constexpr float DRAG_THRESHOLD = 10;  // screen pixels

  explicit EventSystem(UiSystem& ui) : _ui(ui) {}

  void Process(const Input& input);
  void HandlePointer(const PointerEvent& e);

  Object* currentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(Object* o);
  // Whether the last pointer position is over a widget that takes touches.
  bool IsPointerOverGameObject() const { return _overUi; }
  // Whether a screen point is over a widget that takes touches (lays out first).
  bool IsPointerOverUI(Vec2 screen);
  bool pointerDown() const { return _down; }
  const PointerEventData& pointerData() const { return _data; }
  float pixelDragThreshold = DRAG_THRESHOLD;

  // The first object at or above `start` that has an enabled component implementing `I`.
  template <class I>
  static Object* FindHandler(Object* start) {
    for (Object* o = start; o; o = o->parent())
      for (auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
  }
  // Calls `fn` on every enabled component of `target` implementing `I`.
  template <class I, class F>
  static bool Execute(Object* target, F&& fn) {
    if (!target) return false;
    std::vector<Handle<Component>> comps;
    for (auto& c : target->components())
      if (dynamic_cast<I*>(c.get())) comps.push_back(c->handle());
    bool any = false;
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      fn(*dynamic_cast<I*>(c));
      any = true;
    }
    return any;
  }

 private:
  void Down(Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p);
  void Scroll(Vec2 p, Vec2 delta);

  UiSystem& _ui;
  PointerEventData _data;
  Handle<Object> _selected;
  bool _down = false;
  bool _overUi = false;
};

}  // namespace varko
