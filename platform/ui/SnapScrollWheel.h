#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A vertical wheel of entries (the children of its child "Content", "Viewport/Content" or
// "Viewport", else its own children)
// that snaps to the entry in the middle. Dragging turns it; released, it settles on the nearest
// entry at `transitionSpeed`. With wrap-around the last entry is followed by the first.
// onScrolling reports the entry in the middle whenever that changes.
class SnapScrollWheel : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static constexpr float DEFAULT_ITEM_HEIGHT = 40;

  void Load(const SceneValues& v) override;

  int selectedIndex() const;
  int itemCount() const;
  // The entries in order, read again (after entries were added or removed).
  std::vector<Object*> CollectEntries();
  Object* entry(int index) const;
  // Moves to an entry: at once, or by settling onto it.
  void ScrollTo(int index, bool immediate = true);
  float position() const { return _position; }
  bool wrapAround() const { return _wrap; }
  void SetWrapAround(bool on);
  float transitionSpeed = 10;
  float itemHeight = DEFAULT_ITEM_HEIGHT;

  UiEvent<int> onScrolling;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Object* Content() const;
  void SetPosition(float p);
  void Place();
  float _position = 0;
  float _target = 0;
  bool _settling = false;
  bool _dragging = false;
  bool _wrap = true;
  int _lastReported = -1;
};

}  // namespace varko
