#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// One entry of an id or name list.
struct SimpleObject {
  int id = 0;
  std::string nome;

  static constexpr auto Fields() {
    using Self = SimpleObject;
    return std::tuple{VARKO_FIELD(id), VARKO_FIELD(nome)};
  }
};

// An id or name list with the price bounds of a search; also one page of ids to fetch.
struct ObjectList {
  std::vector<SimpleObject> values;
  std::vector<int> int_values;
  int min_value = 0;
  int max_value = 0;
  int limit_min_value = 0;
  int limit_max_value = 0;

  // Replaces `int_values` by the ids of `values`, in order.
  void MakeInt();

  static constexpr auto Fields() {
    using Self = ObjectList;
    return std::tuple{VARKO_FIELD(values),    VARKO_FIELD(int_values),      VARKO_FIELD(min_value),
                      VARKO_FIELD(max_value), VARKO_FIELD(limit_min_value), VARKO_FIELD(limit_max_value)};
  }
};

}  // namespace DatabaseModel
