/*
 * Runs coroutines frame by frame. Start runs a task to its first wait, the wait records its
 * condition in the run shared by the root and the tasks it awaits, and ResumeDue or
 * ResumeEndOfFrame later resumes the innermost coroutine, run.leaf. Ended entries are marked
 * removed at once, but their slots go only in Compact, which is held back while _walking is
 * non-zero, so resumed code may start or stop tasks in the middle of a walk.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Component.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace varko {

// Once this returns, the coroutine goes on to its final suspend, which transfers to the parent or,
// for a root, marks the run done so that Resume retires it.
void detail::PromiseBase::unhandled_exception() {
  if (parent) {
    error = std::current_exception();  // rethrown where the task is awaited
    return;
  }
  // A root task that throws ends; the exception never reaches the frame loop.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("task ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("task ended by an unknown exception");
  }
}

// Turns the relative amount stored by the wait functions into an absolute deadline at the moment
// of suspension: NextFrame(3) awaited in frame 100 becomes untilFrame 103.
void detail::WaitAwaiter::Prepare(TaskRun& run) const {
  if (!run.scheduler) return;
  Time& t = run.scheduler->time();
  switch (run.wait.kind) {
    case TaskWait::Kind::Frames:
      run.wait.untilFrame += t.frameCount();
      break;
    case TaskWait::Kind::ScaledSeconds:
      run.wait.until += t.time();
      break;
    case TaskWait::Kind::RealSeconds:
      run.wait.until += t.realtimeSinceStartup();
      break;
    case TaskWait::Kind::EndOfFrame:
      run.scheduler->NoteEndOfFrameWait(run.id);
      break;
    default:
      break;
  }
}

// A count below 1 is raised to 1, so the wait cannot be over in the frame it began: NextFrame(0)
// in frame 10 resumes in frame 11.
detail::WaitAwaiter NextFrame(int frames) {
  return {TaskWait{TaskWait::Kind::Frames, frames < 1 ? 1 : frames, 0, {}}};
}
detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {TaskWait{TaskWait::Kind::ScaledSeconds, 0, seconds, {}}};
}
detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {TaskWait{TaskWait::Kind::RealSeconds, 0, seconds, {}}};
}
detail::WaitAwaiter WaitForEndOfFrame() { return {TaskWait{TaskWait::Kind::EndOfFrame, 0, 0, {}}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {TaskWait{TaskWait::Kind::Predicate, 0, 0, std::move(predicate)}};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

Scheduler::~Scheduler() {
  for (auto& e : _entries)
    if (e->root) e->root.destroy();
}

Coroutine Scheduler::Start(Task task, Component* owner, std::string name) {
  auto handle = task.Release();
  if (!handle) return {};
  // Both pointers made from this block count references to the whole of it, so a promise holding
  // the run keeps it valid after Compact drops the entry.
  struct Block {
    Entry entry;
    TaskRun run;
  };
  auto block = std::make_shared<Block>();
  std::shared_ptr<Entry> owned(block, &block->entry);
  Entry& e = *owned;
  e.id = _nextId++;
  e.run = &block->run;
  e.run->scheduler = this;
  e.run->id = e.id;
  e.root = handle;
  e.owner = owner;
  if (owner) {
    e.ownerToken = owner->LifeTokenPtr();
    ++owner->_tasks;
  }
  e.name = std::move(name);
  handle.promise().run = std::shared_ptr<TaskRun>(block, &block->run);
  _byId.emplace(e.id, &e);
  _entries.push_back(std::move(owned));
  // Copied out first, because a task that ends in its first step is retired, and a nested Compact
  // may then free the entry.
  uint64_t id = e.id;
  Resume(e, handle);  // may retire the entry
  bool running = IsRunning(Coroutine{id});
  if (!_walking) Compact();
  return running ? Coroutine{id} : Coroutine{};
}

void Scheduler::Resume(Entry& e, std::coroutine_handle<> h) {
  if (e.removed || e.run->stopped) return;
  // Cleared before resuming, because the coroutine stores its next wait while it runs; clearing
  // afterwards would lose that wait.
  e.run->wait = {};
  // Retire does nothing while this is set. A task that stops itself is therefore only flagged, and
  // its frame is destroyed below once it has given control back.
  e.executing = true;
  h.resume();
  e.executing = false;  // entries are never freed while they run
  if (e.run->done || e.run->stopped) Retire(e);
}

void Scheduler::Retire(Entry& e) {
  if (e.removed || e.executing) return;
  // Marked and taken out of _byId before the frame is destroyed, so a local's destructor that
  // stops this same task finds nothing and cannot destroy the frame twice.
  e.removed = true;
  ++_removed;
  _byId.erase(e.id);
  if (e.owner && !e.ownerToken.expired()) --e.owner->_tasks;
  // Destroying the frame runs the destructors of its locals, which may stop other tasks.
  auto root = std::exchange(e.root, {});
  if (root) root.destroy();
}

void Scheduler::Stopped(Entry& e) {
  e.run->stopped = true;
  Retire(e);
}

void Scheduler::Compact() {
  if (_removed == 0) return;
  std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  _removed = 0;
}

bool Scheduler::Due(Entry& e) {
  const TaskRun& run = *e.run;
  switch (run.wait.kind) {
    case TaskWait::Kind::Frames:
      return _time.frameCount() >= run.wait.untilFrame;
    case TaskWait::Kind::ScaledSeconds:
      return _time.time() >= run.wait.until;
    case TaskWait::Kind::RealSeconds:
      return _time.realtimeSinceStartup() >= run.wait.until;
    case TaskWait::Kind::Predicate: {
      // An empty predicate counts as met, so the task resumes in the next task phase.
      if (!run.wait.predicate) return true;
      bool met = false;
      if (!Guarded([&] { met = run.wait.predicate(); }, [] { return "task wait predicate"; })) Stopped(e);
      return met;
    }
    // None and EndOfFrame are never due here; the latter belongs to ResumeEndOfFrame.
    default:
      return false;
  }
}

void Scheduler::ResumeDue() {
  ++_walking;
  // Tasks started during this phase wait for the next one.
  size_t n = _entries.size();
  constexpr size_t kAhead = 4;  // entries lie scattered in memory; fetch the next ones early
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(_entries[i + kAhead].get(), 1);
    // Refers to the entry itself, not to the vector's slot, so it stays valid when a resumed task
    // starts another and _entries reallocates.
    Entry& e = *_entries[i];
    // A component stops its tasks as it ends, so the owner is alive here.
    if (e.removed || e.executing) continue;
    // The predicate run by Due may stop this very task, so removed is checked again before
    // resuming a leaf whose frame could be gone.
    if (Due(e) && !e.removed) Resume(e, e.run->leaf);
  }
  --_walking;
  if (!_walking) Compact();
}

void Scheduler::ResumeEndOfFrame() {
  ++_walking;
  // In the order the tasks began to wait; one that waits again waits for the next frame's end.
  auto waiting = std::move(_endOfFrame);
  // A moved-from vector has unspecified contents, so it is emptied before resumed tasks add their
  // ids for the next frame's end.
  _endOfFrame.clear();
  for (uint64_t id : waiting) {
    auto it = _byId.find(id);
    // A task stopped while it waited has left _byId, but its id is still in the list.
    if (it == _byId.end()) continue;
    Entry& e = *it->second;
    if (!e.removed && !e.executing && e.run->wait.kind == TaskWait::Kind::EndOfFrame) Resume(e, e.run->leaf);
  }
  --_walking;
  if (!_walking) Compact();
}

void Scheduler::Stop(Coroutine c) {
  auto it = _byId.find(c.id);
  if (it != _byId.end()) Stopped(*it->second);
  if (!_walking) Compact();
}

void Scheduler::StopByName(const Component* owner, const std::string& name) {
  // A null owner skips this shortcut and matches the tasks started without an owner.
  if (owner && owner->_tasks == 0) return;
  ++_walking;  // frames destroyed here may stop or start tasks
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = *_entries[i];
    if (!e.removed && e.owner == owner && e.name == name) Stopped(e);
  }
  --_walking;
  if (!_walking) Compact();
}

void Scheduler::StopAll(const Component* owner) {
  if (owner && owner->_tasks == 0) return;
  ++_walking;  // frames destroyed here may stop or start tasks
  // The size is read anew on each pass, unlike in ResumeDue, so tasks started by the destructors
  // of a stopped frame are examined too.
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = *_entries[i];
    if (!e.removed && e.owner == owner) Stopped(e);
  }
  --_walking;
  if (!_walking) Compact();
}

// A task that stopped itself stays in _byId until it gives up control, so the flags are checked as
// well.
bool Scheduler::IsRunning(Coroutine c) const {
  auto it = _byId.find(c.id);
  return it != _byId.end() && !it->second->run->done && !it->second->run->stopped;
}

double Scheduler::SecondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  if (!_endOfFrame.empty()) return 0;
  for (auto& e : _entries) {
    if (e->removed || e->run->done || e->run->stopped) continue;
    const TaskWait& w = e->run->wait;
    switch (w.kind) {
      case TaskWait::Kind::Frames:
      case TaskWait::Kind::EndOfFrame:
      case TaskWait::Kind::Predicate:
        return 0;
      // Scaled seconds are converted to real ones: a wait until 12 at time 10 with a time scale of
      // 0.5 is 4 real seconds away.
      case TaskWait::Kind::ScaledSeconds:
        // Scaled time stands still at a zero time scale: such a wait needs no wake of its own.
        if (_time.timeScale() > 0) soonest = std::min(soonest, (w.until - _time.time()) / _time.timeScale());
        break;
      case TaskWait::Kind::RealSeconds:
        soonest = std::min(soonest, w.until - _time.realtimeSinceStartup());
        break;
      default:
        break;
    }
  }
  return std::max(0.0, soonest);
}

size_t Scheduler::Count() const {
  size_t n = 0;
  for (auto& e : _entries)
    if (!e->removed && !e->run->done && !e->run->stopped) ++n;
  return n;
}

}  // namespace varko
