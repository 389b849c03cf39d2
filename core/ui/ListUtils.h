#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace varko {

// The platform's shared random generator, seeded once from the system.
inline std::mt19937& SharedRandom() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

struct IListExtensions {
  // In-place shuffle: for each i, swap item i with a uniformly drawn j in [i, count).
  template <class T>
  static void Shuffle(std::vector<T>& list, std::mt19937& gen = SharedRandom()) {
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
