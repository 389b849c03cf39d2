#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// Horizontal pages of the viewport's width, side by side: the active children of
// "Viewport/Content" (else "Content", else the pager's own children). A drag moves them with
// the finger; on release the pager settles on the nearest page, or on the next one in the
// drag's direction once the drag went past `swipeThreshold` of a page. onPageChanged reports
// the page settled on whenever it changes, by touch or by the notifying setters.
class SnapPager : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static constexpr float DEFAULT_SWIPE_THRESHOLD = 0.15f;

  void Load(const SceneValues& v) override;

  // Reads the pages again (after pages were added, removed, shown or hidden).
  void CollectPages();
  // The pages collected last, in order (pages destroyed since are left out).
  std::vector<Object*> pages() const;
  int pageCount() const { return static_cast<int>(_pages.size()); }
  int currentPage() const { return _current; }
  Object* currentPageObject() const;
  // Moves to a page: at once, or by settling onto it.
  void SetPage(int index, bool immediate = false) { Go(index, immediate, true); }
  void SetPageWithoutNotify(int index, bool immediate = true) { Go(index, immediate, false); }
  void NextPage() { SetPage(_current + 1); }
  void PreviousPage() { SetPage(_current - 1); }
  // The scroll position in pages (0 the first page).
  float position() const { return _position; }
  bool isDragging() const { return _dragging; }

  float transitionSpeed = 10;
  float swipeThreshold = DEFAULT_SWIPE_THRESHOLD;
  UiEvent<int> onPageChanged;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Object* Content() const;
  float PageWidth() const;
  void Go(int index, bool immediate, bool notify);
  void Place();
  std::vector<Handle<Object>> _pages;
  float _position = 0, _target = 0, _dragStart = 0;
  int _current = 0;
  bool _settling = false, _dragging = false;
};

}  // namespace varko
