#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace varko {

class Scheduler;

// What a suspended task waits for. The scheduler checks it once per frame in its phase.
struct TaskWait {
  enum class Kind { None, Frames, ScaledSeconds, RealSeconds, EndOfFrame, Predicate };
  Kind kind = Kind::None;
  int64_t untilFrame = 0;
  double until = 0;
  std::function<bool()> predicate;
};

// State shared by a root task and every task it awaits: which coroutine to resume, and on what.
struct TaskRun {
  std::coroutine_handle<> leaf;
  TaskWait wait;
  bool done = false;
  bool stopped = false;
  Scheduler* scheduler = nullptr;
};

// A coroutine owned by a component (or by the task that awaits it). Created suspended; the
// component's StartCoroutine runs its first step at once.
class Task {
 public:
  struct promise_type {
    std::shared_ptr<TaskRun> run;
    std::coroutine_handle<> parent;

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) return p.parent;
        if (p.run) p.run->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> h) : _handle(h) {}
  Task(Task&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }

  // Awaiting a task runs it as part of the awaiting one; the awaiter resumes when it ends.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    auto& mine = _handle.promise();
    mine.parent = awaiting;
    mine.run = awaiting.promise().run;
    return _handle;
  }
  void await_resume() const noexcept {}

  std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  std::coroutine_handle<promise_type> _handle;
};

namespace detail {
// Base for the waits: records itself as the run's current wait and suspends.
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) noexcept {
    auto& run = *h.promise().run;
    run.leaf = h;
    run.wait = std::move(wait);
    Prepare(run);
  }
  void await_resume() const noexcept {}
  void Prepare(TaskRun& run) const;
};
}  // namespace detail

// Resumes on the next frame (or after `frames` frames).
detail::WaitAwaiter NextFrame(int frames = 1);
// Resumes once `seconds` of scaled (game) time have passed.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Resumes once `seconds` of real (unscaled) time have passed.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Resumes at the end of the current frame, after rendering.
detail::WaitAwaiter WaitForEndOfFrame();
// Resumes in the first task phase in which `predicate` holds. Name the predicate before awaiting
// it (`auto done = [..] {..}; co_await WaitUntil(done);`): GCC 12 destroys a lambda written
// inside a co_await expression twice, which corrupts captures that own memory.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

// Bridges a callback-style operation into a task: the task resumes in the task phase after the
// callback ran, with the value the callback was given.
template <class T>
class CallbackResult {
 public:
  CallbackResult() : _state(std::make_shared<State>()) {}
  // The function to hand to the operation; safe to call after the task is gone.
  std::function<void(T)> Callback() const {
    auto state = _state;
    return [state](T value) {
      state->value = std::move(value);
      state->ready = true;
    };
  }
  bool await_ready() const noexcept { return _state->ready; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    auto state = _state;
    detail::WaitAwaiter w{TaskWait{TaskWait::Kind::Predicate, 0, 0, [state] { return state->ready; }}};
    w.await_suspend(h);
  }
  T await_resume() { return std::move(_state->value); }

 private:
  struct State {
    bool ready = false;
    T value{};
  };
  std::shared_ptr<State> _state;
};

}  // namespace varko
