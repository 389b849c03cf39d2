/*
 * Holds the pairs in a vector and looks keys up by a linear scan, which preserves the order of
 * adding. Add and Set both search for the key before appending, so a key is held at most once, and
 * Remove can stop at the first match.
 */
#include "core/net/SqlParameters.h"

#include <algorithm>

namespace varko {

bool SqlParameters::Add(std::string key, std::string value) {
  if (ContainsKey(key)) return false;
  _pairs.emplace_back(std::move(key), std::move(value));
  return true;
}

void SqlParameters::Set(std::string key, std::string value) {
  for (Pair& pair : _pairs) {
    if (pair.first == key) {
      pair.second = std::move(value);
      return;
    }
  }
  _pairs.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector: adding a new key, Remove or Clear can leave it dangling, so
// use it before changing the pairs.
const std::string* SqlParameters::Find(std::string_view key) const {
  for (const Pair& pair : _pairs) {
    if (pair.first == key) return &pair.second;
  }
  return nullptr;
}

bool SqlParameters::ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

bool SqlParameters::Remove(std::string_view key) {
  auto it = std::find_if(_pairs.begin(), _pairs.end(), [key](const Pair& p) { return p.first == key; });
  if (it == _pairs.end()) return false;
  _pairs.erase(it);
  return true;
}

}  // namespace varko
