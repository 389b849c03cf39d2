/*
 * Connects a recycling list view to a pool of cells. Awake gives the pool its template and root,
 * Start registers this object as cell source and data source, and from then on the list drives it
 * by borrowing, filling and returning cells.
 */
#include "home/lists/LoopScrollCellController.h"

#include <any>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void LoopScrollCellController::Load(const SceneValues& values) { cell = ReadString(values, "cell", cell); }

void LoopScrollCellController::Awake() {
  if (!cell.empty()) _pool.SetTemplate(cell);
  _pool.SetRoot(gameObject());
}

void LoopScrollCellController::Start() {
  if (auto* list = GetComponent<RecyclingListView>()) {
    list->SetCellSource(this);
    list->SetDataSource(this);
  }
}

Object* LoopScrollCellController::GetObject(int) {
  auto* list = GetComponent<RecyclingListView>();
  return _pool.Get(runtime(), list ? list->content() : gameObject());
}

void LoopScrollCellController::ReturnObject(Object* returned) {
  if (!returned) return;
  // Sent before the pool takes the cell, so a receiver reacts before it can be handed out again.
  returned->SendMessage(RETURN_MESSAGE);
  _pool.Return(returned);
}

void LoopScrollCellController::ProvideData(Object* target, int index) {
  if (!target) return;
  if (!target->SendMessageValue(RecyclingListView::INDEX_MESSAGE, std::any(index)))
    Log::Error(std::string("message \"") + RecyclingListView::INDEX_MESSAGE + "\" has no receiver on " + target->Path());
}

}  // namespace varko
