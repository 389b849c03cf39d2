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
  // Called, under the queue's lock, after every Enqueue: wakes a frame loop that waits for
  // events. It must not block nor enqueue.
  void SetWakeHandler(std::function<void()> wake);

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queue;
  std::function<void()> _wake;
};

}  // namespace varko
