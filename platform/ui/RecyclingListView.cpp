/*
 * Keeps cells only for the indices in or near the visible window of a scrolled list and reuses
 * them as the window moves. Scroll events, count changes, refills and LateUpdate lead to
 * UpdateCells, which sizes the content, finds the index range, gives back cells outside it and
 * fetches, places and fills the missing ones. Live cells are held by index in _live. Cells come
 * from the cell source, by default the list and its pool; their content comes from the data source
 * or, without one, from a message to the cell.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void RecyclingListView::Load(const SceneValues& v) {
  direction = ReadEnum(v, "direction", direction,
                       {{"Vertical", Direction::Vertical}, {"Horizontal", Direction::Horizontal}});
  _template = ReadString(v, "cellTemplate", _template);
  spacing = ReadFloat(v, "spacing", spacing);
  paddingTop = ReadFloat(v, "paddingTop", paddingTop);
  paddingBottom = ReadFloat(v, "paddingBottom", paddingBottom);
  paddingLeft = ReadFloat(v, "paddingLeft", paddingLeft);
  paddingRight = ReadFloat(v, "paddingRight", paddingRight);
  margin = std::max(0.0f, ReadFloat(v, "margin", margin));
  cellSize = std::max(0.0f, ReadFloat(v, "cellSize", cellSize));
  _total = std::max(0, ReadInt(v, "totalCount", _total));
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
}

void RecyclingListView::Awake() {
  if (!_template.empty()) _pool.SetTemplate(_template);
  _pool.SetRoot(gameObject());
  auto* scroll = GetComponent<ScrollRect>();
  if (!scroll) scroll = AddComponent<ScrollRect>();
  scroll->vertical = vertical();
  scroll->horizontal = !vertical();
  if (!scroll->content()) {
    // The scroll view may wake after this component: find its content the way it does.
    Object* c = object().Find("Viewport/Content");
    if (!c) c = object().Find("Content");
    if (!c) {
      Object* parent = object().Find("Viewport");
      c = (parent ? parent : gameObject())->CreateChild("Content");
    }
    scroll->SetContent(c);
  }
  _scroll = scroll->handleAs<ScrollRect>();
  // The listener holds a handle and not `this`, so it does nothing once the list is gone.
  auto self = handleAs<RecyclingListView>();
  _scrollListener = scroll->onValueChanged.AddListener([self](Vec2) {
    if (auto* list = self.Get()) {
      list->UpdateCells();
      list->onValueChanged.Invoke(list->normalizedPosition());
    }
  });
  PrepareContent();
}

ScrollRect* RecyclingListView::scrollRect() const { return _scroll.Get(); }

Object* RecyclingListView::content() const {
  ScrollRect* s = scrollRect();
  return s ? s->content() : nullptr;
}

bool RecyclingListView::SetCellSource(Component* source) {
  if (source && !dynamic_cast<IListCellSource*>(source)) return false;
  // Must run before the source is replaced, so that cells go back to the source that supplied
  // them.
  ReturnAll();
  _cellSource = source ? source->handle() : Handle<Component>();
  UpdateCells();
  return true;
}

// Cells already shown keep their content until RefreshCells or a refill provides it again.
bool RecyclingListView::SetDataSource(Component* source) {
  if (source && !dynamic_cast<IListDataSource*>(source)) return false;
  _dataSource = source ? source->handle() : Handle<Component>();
  return true;
}

IListCellSource* RecyclingListView::CellSource() const {
  if (Component* c = _cellSource.Get()) return dynamic_cast<IListCellSource*>(c);
  return const_cast<RecyclingListView*>(this);
}

Object* RecyclingListView::GetObject(int) { return _pool.Get(runtime(), content()); }
void RecyclingListView::ReturnObject(Object* cell) { _pool.Return(cell); }

void RecyclingListView::Provide(Object* cell, int index) {
  if (Component* c = _dataSource.Get()) {
    if (auto* d = dynamic_cast<IListDataSource*>(c)) d->ProvideData(cell, index);
    return;
  }
  if (!cell->SendMessageValue(INDEX_MESSAGE, std::any(index)))
    Log::Error(std::string("message \"") + INDEX_MESSAGE + "\" has no receiver on " + cell->Path());
}

// There is one gap fewer than there are cells: 10 cells of 100 with spacing 10 and paddings of 20
// in total give 20 + 1000 + 90 = 1110. An empty list returns early, as the formula would subtract
// a gap.
float RecyclingListView::ContentExtent() const {
  float pads = vertical() ? paddingTop + paddingBottom : paddingLeft + paddingRight;
  if (_total == 0) return pads;
  return pads + static_cast<float>(_total) * _cellExtent + static_cast<float>(_total - 1) * spacing;
}

float RecyclingListView::ViewExtent() const {
  ScrollRect* s = scrollRect();
  if (!s) return 0;
  Rect r = UiSystem::Of(runtime()).layout().CanvasRect(*s->viewport());
  return vertical() ? r.height : r.width;
}

// How far the content is scrolled from its start, in canvas units.
float RecyclingListView::Offset() const {
  Object* c = content();
  if (!c) return 0;
  // Scrolling forward moves vertical content up (y grows) and horizontal content left (x falls),
  // hence the sign.
  return vertical() ? c->rect().anchoredPosition.y : -c->rect().anchoredPosition.x;
}

void RecyclingListView::SetOffset(float offset) {
  Object* c = content();
  if (!c || !std::isfinite(offset)) return;
  // The end of the content stops at the end of the view: content of 1110 in a view of 400 scrolls
  // to 710 at most. Content shorter than the view stays at 0.
  offset = std::clamp(offset, 0.0f, std::max(0.0f, ContentExtent() - ViewExtent()));
  if (vertical()) c->rect().anchoredPosition.y = offset;
  else c->rect().anchoredPosition.x = -offset;
  if (ScrollRect* s = scrollRect()) s->StopMovement();
}

void RecyclingListView::PrepareContent() {
  Object* c = content();
  if (!c) return;
  // Applies only while no cell size is known; a later change of cellSize does not replace it.
  if (_cellExtent <= 0 && cellSize > 0) _cellExtent = cellSize;
  auto& rt = c->rect();
  if (vertical()) {
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, ContentExtent()};
  } else {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0, 1};
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {ContentExtent(), 0};
  }
}

void RecyclingListView::Place(Object& cell, int index) {
  auto& rt = cell.rect();
  float along = PadStart() + static_cast<float>(index) * Step();
  if (vertical()) {
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    // The cell stretches across the content, so the paddings shrink it and shift its centre. Left
    // 30 and right 10 make it 40 narrower and move it 10 to the right, which leaves exactly those
    // gaps.
    rt.anchoredPosition = {(paddingLeft - paddingRight) / 2, -along};
    rt.sizeDelta = {-(paddingLeft + paddingRight), _cellExtent};
  } else {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0, 1};
    rt.pivot = {0, 0.5f};
    rt.anchoredPosition = {along, (paddingBottom - paddingTop) / 2};
    rt.sizeDelta = {_cellExtent, -(paddingTop + paddingBottom)};
  }
}

void RecyclingListView::Release(Object* cell) {
  if (!cell || cell->destroyed()) return;
  CellSource()->ReturnObject(cell);
}

void RecyclingListView::ReturnAll() {
  // The map is emptied before the source is called, so a callback that reaches the list finds no
  // cell that is on its way out.
  auto live = std::move(_live);
  _live.clear();
  for (auto& [i, h] : live) Release(h.Get());
}

void RecyclingListView::UpdateCells() {
  Object* c = content();
  // Cell and data sources run inside this method and may call back into the list; a nested update
  // returns at once. A count changed that way is picked up by the next update.
  if (!c || _updating) return;
  _updating = true;
  // The first cell made tells the cell size when the scene does not.
  Object* spare = nullptr;
  if (_cellExtent <= 0 && _total > 0) {
    spare = CellSource()->GetObject(0);
    if (spare) {
      _cellExtent = vertical() ? spare->rect().sizeDelta.y : spare->rect().sizeDelta.x;
      // Written as a negated test so that NaN also gets the default.
      if (!(_cellExtent > 0)) {
        Log::Warning("recycling list " + object().Path() + ": cell without a size; using the default");
        _cellExtent = DEFAULT_CELL_SIZE;
      }
    }
  }
  PrepareContent();
  int first = 0, last = -1;
  if (_total > 0 && _cellExtent > 0) {
    float offset = Offset(), view = ViewExtent();
    // With cells of 100, spacing 10, no padding or margin, offset 250 and view 300, first is
    // floor(260 / 110) = 2 and last is ceil(550 / 110) - 1 = 4. Cell 5 would start at 550, just
    // outside the window. Adding the spacing drops a cell as soon as only the gap after it is in
    // the window.
    first = static_cast<int>(std::floor((offset - margin - PadStart() + spacing) / Step()));
    // Cell i spans [pad + i * step, pad + i * step + cell]: shown when it overlaps the window.
    last = static_cast<int>(std::ceil((offset + view + margin - PadStart()) / Step())) - 1;
    first = std::clamp(first, 0, _total - 1);
    // The lower limit of -1 lets the range be empty when the window lies wholly before the first
    // cell.
    last = std::clamp(last, -1, _total - 1);
  }
  // Cells are collected first because releasing one calls the source, which must not disturb the
  // walk over _live. Releasing them before the loop below lets a pool reuse them in the same pass.
  std::vector<Object*> leaving;
  for (auto it = _live.begin(); it != _live.end();) {
    Object* cell = it->second.Get();
    if (!cell || cell->destroyed() || it->first < first || it->first > last) {
      leaving.push_back(cell);
      it = _live.erase(it);
    } else {
      ++it;
    }
  }
  for (Object* cell : leaving) Release(cell);
  for (int i = first; i <= last; ++i) {
    if (_live.count(i)) continue;
    Object* cell = spare ? spare : CellSource()->GetObject(i);
    spare = nullptr;
    // A source with no cell to give ends this pass; the next update tries again from the missing
    // index.
    if (!cell) break;
    // A custom source may hand over a cell that is inactive or has another parent.
    if (cell->parent() != c) cell->SetParent(c);
    if (!cell->activeSelf()) cell->SetActive(true);
    Place(*cell, i);
    // Recorded before Provide, so CellAt already finds the cell while its content is being filled
    // in.
    _live[i] = cell->handle();
    Provide(cell, i);
  }
  // The measuring cell is given back if the range had no free index for it.
  if (spare) Release(spare);
  _updating = false;
}

void RecyclingListView::SetTotalCount(int count) {
  _total = std::max(0, count);
  UpdateCells();
}

// Leaves no live cells but a known cell size, which SetOffset needs to work out how far the
// content can scroll. The second ReturnAll gives back the cells made while measuring, so the
// refill provides all content anew at the new offset.
void RecyclingListView::PrepareRefill() {
  ReturnAll();
  PrepareContent();
  if (_cellExtent <= 0) UpdateCells();  // learns the cell size first
  ReturnAll();
}

void RecyclingListView::RefillCells(int startIndex) {
  PrepareRefill();
  // With a step of 110, index 3 asks for offset 330; near the end of the list SetOffset stops
  // earlier, and the cell then sits further into the view.
  SetOffset(static_cast<float>(std::clamp(startIndex, 0, std::max(0, _total - 1))) * Step());
  UpdateCells();
}

void RecyclingListView::RefillCellsAt(float offset) {
  PrepareRefill();
  SetOffset(offset);
  UpdateCells();
}

void RecyclingListView::RefreshCells() {
  // Works on a copy, as Provide runs outside code that may change _live.
  auto live = _live;
  for (auto& [i, h] : live)
    if (Object* cell = h.Get()) Provide(cell, i);
}

void RecyclingListView::ClearCells() {
  ReturnAll();
  // The count is set before PrepareContent so that the content shrinks to its paddings. The
  // learned cell size is kept.
  _total = 0;
  PrepareContent();
  SetOffset(0);
}

Vec2 RecyclingListView::normalizedPosition() {
  float hidden = ContentExtent() - ViewExtent();
  // Content that fits the view reports 0, which also avoids dividing by zero. With 710 hidden,
  // offset 355 gives 0.5.
  float along = hidden > 0.001f ? std::clamp(Offset() / hidden, 0.0f, 1.0f) : 0.0f;
  return vertical() ? Vec2{0, along} : Vec2{along, 0};
}

void RecyclingListView::SetNormalizedPosition(float along) {
  if (!std::isfinite(along)) return;
  SetOffset(std::clamp(along, 0.0f, 1.0f) * std::max(0.0f, ContentExtent() - ViewExtent()));
  UpdateCells();
}

Object* RecyclingListView::CellAt(int index) const {
  auto it = _live.find(index);
  return it == _live.end() ? nullptr : it->second.Get();
}

// Catches changes that send no scroll event, such as a resized view or a cell destroyed elsewhere.
void RecyclingListView::LateUpdate() { UpdateCells(); }

}  // namespace varko
