#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace varko {

// A multicast action: subscribers are added and removed by id and raised in order.
template <class... A>
class Event {
 public:
  int Add(std::function<void(A...)> fn) {
    int id = ++_nextId;
    _subs.emplace_back(id, std::move(fn));
    return id;
  }
  void Remove(int id) {
    std::erase_if(_subs, [id](auto& s) { return s.first == id; });
  }
  void Clear() { _subs.clear(); }
  bool empty() const { return _subs.empty(); }
  explicit operator bool() const { return !_subs.empty(); }
  void Invoke(A... args) const {
    auto copy = _subs;  // a subscriber may change the list
    for (auto& s : copy)
      if (s.second) s.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(A...)>>> _subs;
  int _nextId = 0;
};

}  // namespace varko
