#include "core/ui/widgets/ScrollVerticalConflict.h"

#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void ScrollVerticalConflict::Load(const SceneValues& v) { _parentPath = ReadString(v, "ParentScrollRect", _parentPath); }

ScrollRect* ScrollVerticalConflict::ParentScrollRect() const { return dynamic_cast<ScrollRect*>(_parent.Get()); }
ScrollRect* ScrollVerticalConflict::list() const { return dynamic_cast<ScrollRect*>(_list.Get()); }

void ScrollVerticalConflict::Awake() {
  ScrollRect* own = GetComponent<ScrollRect>();
  if (own) _list = own->handle();
  ScrollRect* parent = nullptr;
  if (!_parentPath.empty())
    if (Object* o = ResolveObjectPath(object(), _parentPath)) parent = o->GetComponent<ScrollRect>();
  if (!parent && object().parent()) parent = object().parent()->GetComponentInParent<ScrollRect>();
  if (parent) _parent = parent->handle();
  if (!own) return;
  auto self = handleAs<ScrollVerticalConflict>();
  own->dragInterceptor = [self](ScrollRect::DragPhase phase, PointerEventData& e) {
    auto* s = self.Get();
    return s && s->HandOff(phase, e);
  };
}

void ScrollVerticalConflict::OnDestroy() {
  if (ScrollRect* own = list()) own->dragInterceptor = nullptr;
}

float ScrollVerticalConflict::ListPosition() const {
  ScrollRect* l = list();
  return l ? 1 - l->verticalNormalizedPosition() : 0;
}

bool ScrollVerticalConflict::HandOff(ScrollRect::DragPhase phase, PointerEventData& e) {
  ScrollRect* parent = ParentScrollRect();
  Vec2 reference = phase == ScrollRect::DragPhase::Begin ? e.pressPosition : lastEventDataPosition;
  lastEventDataPosition = e.position;
  if (!parent) return false;
  // Vertical movement with y up: below zero the finger moves down the screen, towards the
  // list's start. Without vertical movement the event goes where the last one went.
  float d = reference.y - e.position.y;
  if (phase == ScrollRect::DragPhase::Begin) _toParent = false;
  if (d != 0) _toParent = (d < 0 && ListPosition() <= 0) || (d > 0 && parent->verticalNormalizedPosition() > 0);
  if (phase == ScrollRect::DragPhase::End) {
    bool wasParent = _parentDragging;
    if (_parentDragging) parent->OnEndDrag(e);
    _parentDragging = false;
    return wasParent;
  }
  if (!_toParent) {
    if (_parentDragging) {
      parent->OnEndDrag(e);
      _parentDragging = false;
    }
    return false;
  }
  if (!_parentDragging) {
    parent->OnBeginDrag(e);
    _parentDragging = true;
    // The list lets go; if the drag comes back to it, it starts again from where it is.
    if (ScrollRect* l = list()) l->CancelDrag();
  } else {
    parent->OnDrag(e);
  }
  return true;
}

}  // namespace varko
