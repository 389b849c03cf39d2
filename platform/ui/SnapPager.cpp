/*
 * Keeps a scroll position measured in pages and lays the pages out from it. Drags write _position
 * directly; a release or a page setter goes through Go, which picks the target and reports the
 * page, and LateUpdate then eases _position towards it. CollectPages must run again when the
 * children change, because the other methods use its stored handles.
 */
#include "platform/ui/SnapPager.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void SnapPager::Load(const SceneValues& v) {
  transitionSpeed = ReadFloat(v, "transitionSpeed", transitionSpeed);
  swipeThreshold = std::clamp(ReadFloat(v, "swipeThreshold", swipeThreshold), 0.0f, 0.5f);
  // The upper limit is unknown until CollectPages has counted the pages.
  _current = std::max(0, ReadInt(v, "page", 0));
  _position = _target = static_cast<float>(_current);
  LoadPersistentCalls(onPageChanged, *this, v, "onPageChanged");
}

Object* SnapPager::Content() const {
  if (Object* c = object().Find("Viewport/Content")) return c;
  if (Object* c = object().Find("Content")) return c;
  return gameObject();
}

void SnapPager::Awake() { CollectPages(); }

void SnapPager::CollectPages() {
  _pages.clear();
  Object* content = Content();
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    Object* p = content->GetChild(i);
    if (p->activeSelf() && !p->destroyed()) _pages.push_back(p->handle());
  }
  int n = pageCount();
  int clamped = n == 0 ? 0 : std::clamp(_current, 0, n - 1);
  // Shrinking from five pages to three moves page 4 to page 2 without raising onPageChanged.
  _current = clamped;
  _position = std::clamp(_position, 0.0f, static_cast<float>(std::max(0, n - 1)));
  _target = static_cast<float>(_current);
  // A drag or settle in progress keeps its position instead of jumping.
  if (!_dragging && !_settling) _position = _target;
  Place();
}

std::vector<Object*> SnapPager::pages() const {
  std::vector<Object*> out;
  // Destroyed pages are skipped, so an index into this list can differ from the page index.
  for (auto& h : _pages)
    if (Object* p = h.Get()) out.push_back(p);
  return out;
}

Object* SnapPager::currentPageObject() const {
  return _current < pageCount() ? _pages[static_cast<size_t>(_current)].Get() : nullptr;
}

float SnapPager::PageWidth() const {
  Object* viewport = object().Find("Viewport");
  Rect r = UiSystem::Of(runtime()).layout().CanvasRect(viewport ? *viewport : object());
  return r.width;
}

void SnapPager::Place() {
  float w = PageWidth();
  Object* content = Content();
  if (content != gameObject()) {
    auto& rt = content->rect();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {-_position * w, 0};
  }
  // With a content object the row moves as a whole; without one each page carries the scroll
  // itself. At width 300 and position 1.5, page 2 ends up at 600 - 450 = 150 either way.
  float shift = content == gameObject() ? -_position * w : 0;
  for (size_t i = 0; i < _pages.size(); ++i) {
    Object* p = _pages[i].Get();
    if (!p) continue;
    auto& rt = p->rect();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0, 1};
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {w, 0};
    rt.anchoredPosition = {static_cast<float>(i) * w + shift, 0};
  }
}

void SnapPager::Go(int index, bool immediate, bool notify) {
  int n = pageCount();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  _target = static_cast<float>(index);
  if (immediate) {
    _settling = false;
    _position = _target;
    Place();
  } else {
    _settling = true;
  }
  if (index != _current) {
    // Changes as soon as the move is ordered, so currentPage() and the event run ahead of the
    // settling position.
    _current = index;
    if (notify) onPageChanged.Invoke(index);
  }
}

void SnapPager::OnBeginDrag(PointerEventData& e) {
  if (!e.primaryButton || pageCount() == 0) return;
  _dragging = true;
  _settling = false;
  // The drag starts from wherever an interrupted settle had got to.
  _dragStart = _position;
}

void SnapPager::OnDrag(PointerEventData& e) {
  if (!_dragging) return;
  float w = PageWidth();
  if (w <= 0) return;
  float s = UiSystem::Of(runtime()).ScaleFactorOf(object());
  // Moving the finger left brings the next page in.
  _position = std::clamp(_position - e.delta.x / s / w, 0.0f, static_cast<float>(pageCount() - 1));
  Place();
}

void SnapPager::OnEndDrag(PointerEventData&) {
  if (!_dragging) return;
  _dragging = false;
  float moved = _position - _dragStart;
  int index = static_cast<int>(std::lround(_position));
  int from = static_cast<int>(std::lround(_dragStart));
  // Rounding alone would need half a page. With a threshold of 0.15, a drag from 1 to 1.2 rounds
  // back to 1 and is pushed on to 2; one to 1.6 already rounds to 2. Go clamps a step past either
  // end.
  if (index == from && std::fabs(moved) > swipeThreshold) index += moved > 0 ? 1 : -1;
  Go(index, false, true);
}

void SnapPager::LateUpdate() {
  if (_dragging) return;
  if (!_settling) {
    Place();  // follows the viewport's width (a turned screen)
    return;
  }
  float dt = static_cast<float>(runtime().time().unscaledDeltaTime());
  // Speed 10 and a frame of 0.02 s cover a fifth of the remaining way. The cap at 1 keeps a long
  // frame from overshooting.
  float k = std::min(1.0f, std::max(0.0f, transitionSpeed) * dt);
  _position += (_target - _position) * k;
  // The steps shrink with the distance, so the last bit is closed by hand to end the settling.
  if (std::fabs(_target - _position) < 0.001f) {
    _position = _target;
    _settling = false;
  }
  Place();
}

}  // namespace varko
