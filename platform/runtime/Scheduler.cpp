#include "platform/runtime/Scheduler.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace varko {

void Task::promise_type::unhandled_exception() {
  // A task that throws ends; the exception never reaches the frame loop.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("task ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("task ended by an unknown exception");
  }
}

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
    default:
      break;
  }
}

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
  for (auto& e : _entries) {
    if (e->root) e->root.destroy();
  }
}

Coroutine Scheduler::Start(Task task, Component* owner, std::string name) {
  auto handle = task.Release();
  if (!handle) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = _nextId++;
  entry->run = std::make_shared<TaskRun>();
  entry->run->scheduler = this;
  entry->root = handle;
  entry->owner = owner;
  if (owner) entry->ownerToken = owner->LifeTokenPtr();
  entry->name = std::move(name);
  handle.promise().run = entry->run;
  uint64_t id = entry->id;
  _entries.push_back(std::move(entry));
  Resume(id, handle);
  Collect();
  return IsRunning(Coroutine{id}) ? Coroutine{id} : Coroutine{};
}

Scheduler::Entry* Scheduler::FindEntry(uint64_t id) {
  for (auto& e : _entries)
    if (e->id == id) return e.get();
  return nullptr;
}

void Scheduler::Resume(uint64_t id, std::coroutine_handle<> h) {
  Entry* e = FindEntry(id);
  if (!e || e->run->stopped) return;
  e->run->wait = {};
  e->executing = true;
  h.resume();
  // The vector may have grown while the task ran; find the entry again.
  e = FindEntry(id);
  if (e) e->executing = false;
}

bool Scheduler::Due(const TaskRun& run) const {
  switch (run.wait.kind) {
    case TaskWait::Kind::Frames:
      return _time.frameCount() >= run.wait.untilFrame;
    case TaskWait::Kind::ScaledSeconds:
      return _time.time() >= run.wait.until;
    case TaskWait::Kind::RealSeconds:
      return _time.realtimeSinceStartup() >= run.wait.until;
    case TaskWait::Kind::Predicate:
      return !run.wait.predicate || run.wait.predicate();
    default:
      return false;
  }
}

void Scheduler::ResumeDue() {
  std::vector<uint64_t> ids;
  ids.reserve(_entries.size());
  for (auto& e : _entries) ids.push_back(e->id);
  for (uint64_t id : ids) {
    Entry* e = FindEntry(id);
    if (!e || e->run->done || e->run->stopped || e->executing) continue;
    if (e->owner && e->ownerToken.expired()) {
      e->run->stopped = true;
      continue;
    }
    if (Due(*e->run)) Resume(id, e->run->leaf);
  }
  Collect();
}

void Scheduler::ResumeEndOfFrame() {
  std::vector<uint64_t> ids;
  for (auto& e : _entries)
    if (e->run->wait.kind == TaskWait::Kind::EndOfFrame) ids.push_back(e->id);
  for (uint64_t id : ids) {
    Entry* e = FindEntry(id);
    if (e && !e->run->done && !e->run->stopped && !e->executing) Resume(id, e->run->leaf);
  }
  Collect();
}

void Scheduler::Collect() {
  auto it = std::remove_if(_entries.begin(), _entries.end(), [](const std::unique_ptr<Entry>& e) {
    if (e->executing) return false;
    if (!(e->run->done || e->run->stopped)) return false;
    if (e->root) e->root.destroy();
    return true;
  });
  _entries.erase(it, _entries.end());
}

void Scheduler::Stop(Coroutine c) {
  if (Entry* e = FindEntry(c.id)) e->run->stopped = true;
  Collect();
}

void Scheduler::StopByName(const Component* owner, const std::string& name) {
  for (auto& e : _entries)
    if (e->owner == owner && e->name == name) e->run->stopped = true;
  Collect();
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& e : _entries)
    if (e->owner == owner) e->run->stopped = true;
  Collect();
}

bool Scheduler::IsRunning(Coroutine c) const {
  for (auto& e : _entries)
    if (e->id == c.id) return !e->run->done && !e->run->stopped;
  return false;
}

size_t Scheduler::Count() const {
  size_t n = 0;
  for (auto& e : _entries)
    if (!e->run->done && !e->run->stopped) ++n;
  return n;
}

}  // namespace varko
