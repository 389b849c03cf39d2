#pragma once

#include <string>

#include "platform/ui/ObjectPool.h"
#include "platform/ui/RecyclingListView.h"

namespace varko {

// Cell source and data source of the recycling list view on the same object: hands out cells
// made from the template `cell` (kept in a pool), takes back the ones the list stops showing
// and tells a cell which entry to show with the message "ScrollCellIndex".
class LoopScrollCellController : public Component, public IListCellSource, public IListDataSource {
 public:
  static constexpr const char* RETURN_MESSAGE = "ScrollCellReturn";

  void Load(const SceneValues& values) override;

  Object* GetObject(int index) override;
  void ReturnObject(Object* cell) override;
  void ProvideData(Object* cell, int index) override;

  // The cell template's path under the scenes folder (set on the scene).
  std::string cell;
  ObjectPool& pool() { return _pool; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  ObjectPool _pool;
};

}  // namespace varko
