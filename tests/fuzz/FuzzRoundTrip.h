#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/JsonMapping.h"

// Reads the input as a record; whatever was read must write and read back to the same text.
template <DatabaseModel::Record T>
std::optional<T> ReadAndCheckRoundTrip(std::string_view text) {
  auto record = DatabaseModel::FromJson<T>(text);
  if (!record) return record;
  const auto written = DatabaseModel::ToJson(*record);
  const auto again = DatabaseModel::FromJson<T>(written);
  if (!again || DatabaseModel::ToJson(*again) != written) std::abort();
  return record;
}
