/*
 * Buffers actions posted from several threads under a mutex and runs them in batches on the thread
 * that drains.
 */
#include "platform/runtime/Dispatcher.h"

#include "platform/runtime/Guard.h"

namespace varko {

void Dispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(_mutex);
  _queue.push_back(std::move(action));
  if (_wake) _wake();
}

void Dispatcher::SetWakeHandler(std::function<void()> wake) {
  std::lock_guard lock(_mutex);
  _wake = std::move(wake);
}

void Dispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    // Swapping lets the actions run unlocked, so one that calls Enqueue does not deadlock on this
    // mutex.
    batch.swap(_queue);
  }
  for (auto& action : batch) {
    if (action) Guarded(action, [] { return "main-thread action"; });
  }
}

size_t Dispatcher::Pending() const {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

}  // namespace varko
