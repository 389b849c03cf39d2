#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The icon name table as iconfont/make_table.py generates it from iconfont/unifont.tsv: a minimal
// perfect hash, so that a name selects the only row it can be with one pass over its characters.
namespace varko::unifont_table {

struct Row {
  const char* name;
  uint8_t length;
  const char* glyph;  // the code point in UTF-8
  char16_t codePoint;
};

extern const size_t kRowCount;
extern const size_t kBucketCount;
extern const uint32_t kDisplacements[];
extern const Row kRows[];

// 64-bit FNV-1a over the name's bytes.
constexpr uint64_t Hash(std::string_view name) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return h;
}

// The slot hash: splitmix64's finaliser over the name's hash moved by its bucket's displacement.
constexpr uint64_t Mix(uint64_t h, uint32_t displacement) {
  uint64_t z = h + (static_cast<uint64_t>(displacement) + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace varko::unifont_table
