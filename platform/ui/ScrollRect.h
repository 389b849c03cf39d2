#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A scroll view: dragging moves the content inside the viewport; released, it glides on with
// inertia and, when elastic, springs back inside the viewport. Normalised positions run 0..1,
// 1 being the top (vertical) or the right end (horizontal). Children outside the viewport are
// clipped when the viewport has a Mask or RectMask2D.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  enum class DragPhase { Begin, Drag, End };

  void Load(const SceneValues& v) override;

  Object* content() const { return _content.Get(); }
  void SetContent(Object* o) { _content = o ? o->handle() : Handle<Object>(); }
  Object* viewport() const;
  void SetViewport(Object* o) { _viewport = o ? o->handle() : Handle<Object>(); }

  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Vec2 velocity{};

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  void StopMovement() { velocity = {}; }
  // Ends a drag without its end event; a later drag event starts afresh from where it is.
  void CancelDrag() {
    _dragging = false;
    velocity = {};
  }
  bool isDragging() const { return _dragging; }

  UiEvent<Vec2> onValueChanged;
  // Asked before the view acts on a drag event; returning true means the event was handed
  // elsewhere and this view ignores it.
  std::function<bool(DragPhase, PointerEventData&)> dragInterceptor;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    bool operator==(const Bounds&) const = default;
  };
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void SetNormalizedAxis(float value, int axis);
  Vec2 LocalCursor(Vec2 screen) const;

  std::string _contentPath, _viewportPath;
  Handle<Object> _content, _viewport;
  bool _dragging = false;
  Vec2 _pointerStart{}, _contentStart{};
  Bounds _view{}, _contentBounds{};
  Bounds _prevView{}, _prevContent{};
  Vec2 _prevPosition{};
  bool _havePrev = false;
};

}  // namespace varko
