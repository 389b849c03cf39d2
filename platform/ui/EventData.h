#pragma once

#include "platform/runtime/Handle.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/RectTransform.h"

namespace varko {

// One pointer's state as the event system passes it to handlers; positions in screen pixels.
struct PointerEventData {
  Vec2 position{};
  Vec2 pressPosition{};
  Vec2 delta{};  // since the previous event of this pointer
  Vec2 scrollDelta{};
  bool dragging = false;
  bool eligibleForClick = false;
  bool primaryButton = true;
  Handle<Object> pointerEnter;   // the object hit at the current position
  Handle<Object> pointerPress;   // the object that received the press
  Handle<Object> pointerDrag;    // the object that receives the drag events
  bool used = false;
};

struct BaseEventData {
  Handle<Object> selected;
};

// Handler interfaces a component implements to receive UI events. The event system finds the
// first object at or above the hit object that has an enabled component with the interface and
// calls every such component of that object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& e) = 0;
};

}  // namespace varko
