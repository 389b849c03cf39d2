#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime/Guard.h"

namespace varko {

// An event with two kinds of listeners: scene-bound ones, configured with the scene and kept
// for the event's life, and code-added ones. RemoveAllListeners removes only the code-added ones.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  void AddPersistentListener(Listener listener) { _persistent.push_back(std::move(listener)); }
  size_t GetPersistentEventCount() const { return _persistent.size(); }
  size_t listenerCount() const { return _listeners.size(); }

  // Scene-bound listeners run first, then the code-added ones, each in the order added. A
  // listener may add or remove listeners; the change applies from the next Invoke. One that
  // throws is logged and the others still run.
  void Invoke(Args... args) const {
    auto persistent = _persistent;
    auto listeners = _listeners;
    for (auto& l : persistent)
      if (l) Guarded([&] { l(args...); }, [] { return "scene-bound listener"; });
    for (auto& e : listeners)
      if (e.fn) Guarded([&] { e.fn(args...); }, [] { return "listener"; });
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Listener> _persistent;
  std::vector<Entry> _listeners;
  int _nextId = 1;
};

}  // namespace varko
