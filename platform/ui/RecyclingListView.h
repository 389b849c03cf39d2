#pragma once

#include <map>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/ObjectPool.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class ScrollRect;

// Where a recycling list takes its cells from and gives them back to.
class IListCellSource {
 public:
  virtual ~IListCellSource() = default;
  virtual Object* GetObject(int index) = 0;
  virtual void ReturnObject(Object* cell) = 0;
};

// Fills a cell with the entry at an index.
class IListDataSource {
 public:
  virtual ~IListDataSource() = default;
  virtual void ProvideData(Object* cell, int index) = 0;
};

// A scroll view over `totalCount` entries that keeps only the cells in view (plus `margin`
// canvas units on each side) alive: cells leaving the view go back to the cell source and come
// out again for entries scrolling in. Scrolling is the ScrollRect's on the same object (one is
// added when missing); this component sizes its content for all entries and places the cells.
//
// Without a cell source set from code the list uses its own pool built from `cellTemplate`;
// without a data source it sends each cell the message "ScrollCellIndex" with its index.
// Positions reported by onValueChanged and taken by the setters run from 0 at the first entry
// to 1 at the last, on both axes.
class RecyclingListView : public Component, public IListCellSource {
 public:
  enum class Direction { Vertical, Horizontal };
  static constexpr const char* INDEX_MESSAGE = "ScrollCellIndex";
  static constexpr float DEFAULT_CELL_SIZE = 100;

  void Load(const SceneValues& v) override;

  int totalCount() const { return _total; }
  // Entries beyond a smaller count leave at once; cells still shown keep their content.
  void SetTotalCount(int count);
  // Gives back every cell and fills the view again from the entry `startIndex` at its start.
  void RefillCells(int startIndex = 0);
  // How far the list is scrolled from its first entry, in canvas units.
  float scrollOffset() const { return Offset(); }
  // Gives back every cell and fills the view again scrolled by `offset` (kept inside the list):
  // a list emptied on closing comes back with the same cells at the same place.
  void RefillCellsAt(float offset);
  // Asks the data source again for every cell shown.
  void RefreshCells();
  // Gives back every cell and empties the list (total count 0).
  void ClearCells();

  // Either source may be set to a component implementing the interface; false otherwise.
  // nullptr goes back to the list's own pool (cells) or the index message (data).
  bool SetCellSource(Component* source);
  bool SetDataSource(Component* source);

  Direction direction = Direction::Vertical;
  float spacing = 0;
  float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
  float margin = 0;
  // The extent of a cell along the list; 0 takes the template's size.
  float cellSize = 0;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(float along);
  ScrollRect* scrollRect() const;
  Object* content() const;
  // The live cell showing an entry, or nullptr.
  Object* CellAt(int index) const;
  const std::map<int, Handle<Object>>& liveCells() const { return _live; }
  ObjectPool& pool() { return _pool; }

  UiEvent<Vec2> onValueChanged;

  // The list's own pool as cell source.
  Object* GetObject(int index) override;
  void ReturnObject(Object* cell) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  bool vertical() const { return direction == Direction::Vertical; }
  float Step() const { return _cellExtent + spacing; }
  float PadStart() const { return vertical() ? paddingTop : paddingLeft; }
  float ContentExtent() const;
  float ViewExtent() const;
  float Offset() const;
  void SetOffset(float offset);
  void PrepareContent();
  void UpdateCells();
  void Place(Object& cell, int index);
  void ReturnAll();
  // Gives back every cell, learning the cell size first when the scene does not give it.
  void PrepareRefill();
  void Release(Object* cell);
  IListCellSource* CellSource() const;
  void Provide(Object* cell, int index);

  std::string _template;
  int _total = 0;
  float _cellExtent = 0;
  ObjectPool _pool;
  std::map<int, Handle<Object>> _live;
  Handle<Component> _cellSource, _dataSource;
  Handle<ScrollRect> _scroll;
  int _scrollListener = 0;
  bool _updating = false;
};

}  // namespace varko
