#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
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

// One kind of record read from one input: the input's first byte picks the reader (modulo their
// number) and the rest is the text. Each input costs one parse instead of one per kind.
using FuzzReader = void (*)(std::string_view text);

template <std::size_t N>
int RunSelectedReader(const FuzzReader (&readers)[N], const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  readers[data[0] % N](std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
