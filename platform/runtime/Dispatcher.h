#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace varko {

// Queue of actions posted from any thread and run on the main thread once per frame.
// Its mutex is the only lock that worker threads share with the main thread.
class Dispatcher {
 public:
  void Enqueue(std::function<void()> action);
  // Runs every queued action in posting order; actions posted meanwhile wait for the next frame.
  void Drain();
  size_t Pending() const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queue;
};

}  // namespace varko
