#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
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
  uint64_t id = 0;  // the scheduler's id of the root task
};

namespace detail {

// What every task's promise holds: the run it belongs to, the awaiter to return to, and the
// exception that ended it, handed to that awaiter.
struct PromiseBase {
  std::shared_ptr<TaskRun> run;
  std::coroutine_handle<> parent;
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      if (p.parent) return p.parent;
      if (p.run) p.run->done = true;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  // An awaited task keeps the exception for its awaiter; a root task logs it and ends.
  void unhandled_exception();
};

// Ownership of a task's coroutine and the awaiting protocol shared by Task and TaskOf<T>.
template <class Promise>
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::coroutine_handle<Promise> h) : _handle(h) {}
  TaskHandle(TaskHandle&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  TaskHandle& operator=(TaskHandle&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  TaskHandle(const TaskHandle&) = delete;
  TaskHandle& operator=(const TaskHandle&) = delete;
  ~TaskHandle() { Reset(); }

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

  std::coroutine_handle<Promise> Release() { return std::exchange(_handle, {}); }

 protected:
  // Rethrows in the awaiter what ended the awaited task.
  void RethrowError() const {
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
  }
  std::coroutine_handle<Promise> _handle;

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
};

}  // namespace detail

// A coroutine owned by a component (or by the task that awaits it). Created suspended; the
// component's StartCoroutine runs its first step at once.
struct TaskPromise;
template <class T>
struct TaskOfPromise;

class Task : public detail::TaskHandle<TaskPromise> {
 public:
  using promise_type = TaskPromise;
  using TaskHandle::TaskHandle;
  void await_resume() const { RethrowError(); }
};

struct TaskPromise : detail::PromiseBase {
  Task get_return_object() { return Task(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
  void return_void() {}
};

// A task that returns a value to its awaiter (`int n = co_await Count();`). An exception that
// ends it is rethrown in the awaiter instead.
template <class T>
class TaskOf : public detail::TaskHandle<TaskOfPromise<T>> {
 public:
  using promise_type = TaskOfPromise<T>;
  using detail::TaskHandle<TaskOfPromise<T>>::TaskHandle;
  T await_resume() {
    this->RethrowError();
    return std::move(*this->_handle.promise().value);
  }
};

template <class T>
struct TaskOfPromise : detail::PromiseBase {
  std::optional<T> value;
  TaskOf<T> get_return_object() { return TaskOf<T>(std::coroutine_handle<TaskOfPromise>::from_promise(*this)); }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

namespace detail {
// Base for the waits: records itself as the run's current wait and suspends.
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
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
// inside a co_await expression twice, which corrupts captures that own memory. A predicate that
// throws ends its task (logged).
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
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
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
