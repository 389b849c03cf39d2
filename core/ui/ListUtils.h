#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace varko {

struct IListExtensions {
  // In-place shuffle: for each i, swap item i with a uniformly drawn j in [i, count). The caller
  // owns the generator (a screen's controller holds its own), so no two runtimes share one.
  template <class T>
  static void Shuffle(std::vector<T>& list, std::mt19937& gen) {
    if (list.size() < 2) return;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      std::uniform_int_distribution<size_t> pick(i, list.size() - 1);
      std::swap(list[i], list[pick(gen)]);
    }
  }
};

namespace Lib {
struct ArrayExtensions {
  template <class T>
  static std::vector<T> Add(const std::vector<T>& array, const T& item) {
    auto out = array;
    out.push_back(item);
    return out;
  }
  template <class T>
  static int Count(const std::vector<T>& array, const T& item) {
    return static_cast<int>(std::count(array.begin(), array.end(), item));
  }
};
}  // namespace Lib

}  // namespace varko
