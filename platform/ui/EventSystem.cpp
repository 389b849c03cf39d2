/*
 * Turns pointer events into press, drag, click, scroll and selection calls on handler components,
 * and hands typed text to the focused input field. A press runs through Down, Move and Up, which
 * share _data and look their targets up through handles again, since a handler may change them in
 * between. Hit tests read the draw list, so Process lays out before it handles events;
 * HandlePointer called directly does not.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void EventSystem::Process(const Input& input) {
  if (!input.pointerEvents().empty()) {
    _ui.UpdateLayout();
    for (auto& e : input.pointerEvents()) HandlePointer(e);
  }
  // Text comes after the pointer events, so a tap that moves the selection decides which field
  // gets the text of the same frame.
  if (input.text().empty() && input.backspaces() == 0 && !input.enter()) return;
  Object* sel = _selected.Get();
  if (!sel) return;
  auto* field = sel->GetComponent<InputField>();
  // Being selected is not enough: a field can lose its focus and stay selected.
  if (field && field->isActiveAndEnabled() && field->isFocused())
    field->ProcessKeys(input.text(), input.backspaces(), input.enter());
}

void EventSystem::HandlePointer(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down:
      Down(e.position);
      break;
    case PointerPhase::Move:
      Move(e.position);
      break;
    case PointerPhase::Up:
      Up(e.position);
      break;
    case PointerPhase::Scroll:
      Scroll(e.position, e.scroll);
      break;
  }
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
  _ui.UpdateLayout();
  return _ui.drawList().Raycast(screen) != nullptr;
}

void EventSystem::SetSelectedGameObject(Object* o) {
  Object* old = _selected.Get();
  if (old == o) return;
  BaseEventData data;
  // The selection is stored before the handlers run, so a handler that selects the same object
  // again returns at the check above.
  _selected = o ? o->handle() : Handle<Object>();
  if (old) {
    data.selected = _selected;
    Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  }
  // The deselect handler may have selected something else; then this object is no longer told that
  // it is selected.
  if (o && _selected.Get() == o) {
    data.selected = _selected;
    Execute<ISelectHandler>(o, [&](ISelectHandler& h) { h.OnSelect(data); });
  }
}

void EventSystem::Down(Vec2 p) {
  // A press that arrives before the last one was released ends that one first, at its last
  // position.
  if (_down) Up(_data.position);
  Object* hit = _ui.drawList().Raycast(p);
  _overUi = hit != nullptr;
  _down = true;
  _data = PointerEventData{};
  _data.position = p;
  _data.pressPosition = p;
  _data.eligibleForClick = true;
  _data.pointerEnter = hit ? hit->handle() : Handle<Object>();
  // Pressing anything that is not the selected widget clears the selection first.
  if (EventSystem::FindHandler<ISelectHandler>(hit) != _selected.Get()) SetSelectedGameObject(nullptr);
  Object* pressed = FindHandler<IPointerDownHandler>(hit);
  if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
  else pressed = FindHandler<IPointerClickHandler>(hit);
  // An object that handles clicks but not presses is remembered too, because Up compares the click
  // target with it.
  _data.pointerPress = pressed ? pressed->handle() : Handle<Object>();
  // The drag target is searched on its own, so a clickable object inside a draggable one takes the
  // press while its parent takes the drag.
  Object* drag = FindHandler<IDragHandler>(hit);
  _data.pointerDrag = drag ? drag->handle() : Handle<Object>();
  if (drag)
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(_data);
    });
}

void EventSystem::Move(Vec2 p) {
  _data.delta = {p.x - _data.position.x, p.y - _data.position.y};
  _data.position = p;
  if (!_down) {
    _overUi = _ui.drawList().Raycast(p) != nullptr;
    return;
  }
  Object* drag = _data.pointerDrag.Get();
  // Without a drag target no drag begins, and the press stays eligible for a click however far the
  // pointer moves.
  if (!drag) return;
  if (!_data.dragging) {
    float dx = p.x - _data.pressPosition.x, dy = p.y - _data.pressPosition.y;
    // The distance is measured from the press, not from the last event. With a threshold of 10, a
    // move to (6, 0) waits and one to (6, 8) begins the drag.
    if (std::sqrt(dx * dx + dy * dy) < pixelDragThreshold) return;
    _data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    // A drag ends the press of a different widget: no click will follow.
    Object* pressed = _data.pointerPress.Get();
    if (pressed != drag) {
      if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
      _data.pointerPress = {};
    }
    // This holds also when one object takes both press and drag: it keeps its press but gets no
    // click.
    _data.eligibleForClick = false;
  }
  if ((drag = _data.pointerDrag.Get()))
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Up(Vec2 p) {
  if (!_down) return;
  // A release away from the last position counts as a move first, so a fast swipe without move
  // events still begins its drag and loses its click.
  if (p.x != _data.position.x || p.y != _data.position.y) Move(p);
  _data.position = p;
  Object* hit = _ui.drawList().Raycast(p);
  _overUi = hit != nullptr;
  _data.pointerEnter = hit ? hit->handle() : Handle<Object>();
  Object* pressed = _data.pointerPress.Get();
  if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
  Object* clickTarget = FindHandler<IPointerClickHandler>(hit);
  if (pressed && pressed == clickTarget && _data.eligibleForClick)
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
  if (_data.dragging)
    if (Object* drag = _data.pointerDrag.Get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
  // The press state is cleared after the handlers, which still read it.
  _down = false;
  _data.dragging = false;
  _data.eligibleForClick = false;
  _data.pointerPress = {};
  _data.pointerDrag = {};
}

void EventSystem::Scroll(Vec2 p, Vec2 delta) {
  Object* hit = _ui.drawList().Raycast(p);
  _overUi = hit != nullptr;
  // Scrolling works on a copy, so it leaves the position and delta of a running drag alone.
  PointerEventData data = _data;
  data.position = p;
  data.scrollDelta = delta;
  if (Object* target = FindHandler<IScrollHandler>(hit))
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace varko
