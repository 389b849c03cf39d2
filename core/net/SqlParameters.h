#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varko {

// A text-to-text dictionary that keeps its pairs in the order they were added: the order in
// which the parameters of a request travel.
class SqlParameters {
 public:
  using Pair = std::pair<std::string, std::string>;

  SqlParameters() = default;
  // The pairs in their order; a repeated key keeps its first value, as Add does.
  SqlParameters(std::initializer_list<Pair> pairs) {
    for (const Pair& pair : pairs) Add(pair.first, pair.second);
  }

  // Adds a new key; a key that is already present keeps its value and false is returned.
  bool Add(std::string key, std::string value);
  // Sets the value of a key, adding it at the end when it is new.
  void Set(std::string key, std::string value);
  bool ContainsKey(std::string_view key) const;
  // The value of a key, or nullptr.
  const std::string* Find(std::string_view key) const;
  bool Remove(std::string_view key);
  void Clear() { _pairs.clear(); }

  size_t Count() const { return _pairs.size(); }
  bool Empty() const { return _pairs.empty(); }
  const std::vector<Pair>& Pairs() const { return _pairs; }
  std::vector<Pair>::const_iterator begin() const { return _pairs.begin(); }
  std::vector<Pair>::const_iterator end() const { return _pairs.end(); }

 private:
  std::vector<Pair> _pairs;
};

}  // namespace varko
