/*
 * Fills the plain id list of an ObjectList from its entries.
 */
#include "core/model/ObjectList.h"

namespace DatabaseModel {

void ObjectList::MakeInt() {
  // Clearing first makes repeated calls give the same list.
  int_values.clear();
  int_values.reserve(values.size());
  for (const auto& entry : values) int_values.push_back(entry.id);
}

}  // namespace DatabaseModel
