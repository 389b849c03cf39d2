#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/ScrollRect.h"

namespace varko {

// On a vertical list inside a scroll page: a drag towards the list's start while the list is at
// its start, or away from it while the page can still scroll, moves the enclosing page instead
// of the list.
class ScrollVerticalConflict : public Component {
 public:
  void Load(const SceneValues& v) override;

  ScrollRect* ParentScrollRect() const;
  ScrollRect* list() const;
  // The list's position from its start: 0 at the start, 1 at the end.
  float ListPosition() const;
  Vec2 lastEventDataPosition{};

  // Whether the drag event goes to the enclosing page.
  bool HandOff(ScrollRect::DragPhase phase, PointerEventData& e);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string _parentPath;
  Handle<Component> _parent, _list;
  bool _parentDragging = false;
  bool _toParent = false;
};

}  // namespace varko
