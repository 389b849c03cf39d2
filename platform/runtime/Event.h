#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/Guard.h"
#include "platform/runtime/Handle.h"

namespace varko {

// A multicast action: subscribers are added and removed by id and raised in order. A subscriber
// added with an owner handle is dropped once its owner is destroyed; one that throws is logged
// and the others still run.
template <class... A>
class Event {
 public:
  int Add(std::function<void(A...)> fn) { return Insert(std::nullopt, std::move(fn)); }
  template <class T>
  int Add(const Handle<T>& owner, std::function<void(A...)> fn) {
    return Insert(owner.Token(), std::move(fn));
  }
  void Remove(int id) {
    std::erase_if(_subs, [id](auto& s) { return s.id == id; });
  }
  void Clear() { _subs.clear(); }
  bool empty() const { return _subs.empty(); }
  explicit operator bool() const { return !_subs.empty(); }
  void Invoke(A... args) const {
    std::erase_if(_subs, [](const Sub& s) { return s.owner && s.owner->expired(); });
    auto copy = _subs;  // a subscriber may change the list
    for (auto& s : copy) {
      if (!s.fn || (s.owner && s.owner->expired())) continue;
      Guarded([&] { s.fn(args...); }, [] { return "event subscriber"; });
    }
  }

 private:
  struct Sub {
    int id;
    std::optional<std::weak_ptr<LifeToken>> owner;
    std::function<void(A...)> fn;
  };
  int Insert(std::optional<std::weak_ptr<LifeToken>> owner, std::function<void(A...)> fn) {
    int id = ++_nextId;
    _subs.push_back({id, std::move(owner), std::move(fn)});
    return id;
  }
  mutable std::vector<Sub> _subs;
  int _nextId = 0;
};

}  // namespace varko
