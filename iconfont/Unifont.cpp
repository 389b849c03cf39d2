/*
 * Finds a glyph by hashing the name to a bucket, whose displacement then selects the row.
 */
#include "iconfont/Unifont.h"

#include "iconfont/UnifontTable.h"

namespace varko {

std::string_view Unifont::FindByName(std::string_view name) {
  using namespace unifont_table;
  uint64_t h = Hash(name);
  uint32_t displacement = kDisplacements[(h >> 32) % kBucketCount];
  const Row& row = kRows[Mix(h, displacement) % kRowCount];
  // Unknown names also land on some row, so this comparison is what rejects them.
  if (std::string_view(row.name, row.length) != name) return {};
  return row.glyph;
}

std::string_view Unifont::FindByName(const char* name) {
  return name ? FindByName(std::string_view(name)) : std::string_view();
}

}  // namespace varko
