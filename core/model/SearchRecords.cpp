/*
 * Counts the selected filters by summing the sizes of the id lists.
 */
#include "core/model/SearchRecords.h"

namespace DatabaseModel {

int ActiveSearchValues::getFiltersCount() const {
  std::size_t count = 0;
  // Pointers avoid copying the vectors. A new category must be added here as well; brand {3, 7}
  // with year {5} counts 3.
  for (const auto* list : {&brand, &model, &style, &year, &value, &gearbox, &version, &km, &color, &fuel,
                           &single_owner, &armored, &factory_warranty, &ipva, &security, &technology, &comfort,
                           &varko_warranty}) {
    count += list->size();
  }
  return static_cast<int>(count);
}

}  // namespace DatabaseModel
