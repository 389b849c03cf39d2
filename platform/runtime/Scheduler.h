#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Task.h"

namespace varko {

class Component;
class Time;

// Identifies one started task, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Runs the tasks of all components: resumes each when its wait is over, ends it with its owner.
class Scheduler {
 public:
  explicit Scheduler(Time& time) : _time(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Takes ownership of `task` and runs its first step before returning.
  Coroutine Start(Task task, Component* owner, std::string name);
  void Stop(Coroutine c);
  void StopByName(const Component* owner, const std::string& name);
  void StopAll(const Component* owner);
  bool IsRunning(Coroutine c) const;
  size_t Count() const;

  // The task phase of a frame: every task whose frame, time or predicate wait is over resumes.
  void ResumeDue();
  // After rendering: tasks waiting for the end of the frame resume.
  void ResumeEndOfFrame();

  // Seconds of real time until some task is due: 0 when one waits for a frame, the end of a
  // frame or a predicate (checked every frame), infinity when none waits on time.
  double SecondsUntilDue() const;

  Time& time() const { return _time; }
  // Called by a wait as its task suspends on it.
  void NoteEndOfFrameWait(uint64_t id) { _endOfFrame.push_back(id); }

 private:
  struct Entry {
    uint64_t id = 0;
    TaskRun* run = nullptr;  // points into the same allocation as the entry
    std::coroutine_handle<Task::promise_type> root;
    Component* owner = nullptr;
    std::weak_ptr<LifeToken> ownerToken;
    std::string name;
    bool executing = false;
    bool removed = false;  // frame destroyed; the slot goes at the next compaction
  };
  bool Due(Entry& e);
  void Resume(Entry& e, std::coroutine_handle<> h);
  // Destroys the frame of an entry that ended (unless it is running) and forgets it.
  void Retire(Entry& e);
  void Stopped(Entry& e);
  void Compact();

  Time& _time;
  // In start order. Entries are only erased by Compact, never while a phase walks the list.
  // Each shares one allocation with its TaskRun, which the task's promises also hold.
  std::vector<std::shared_ptr<Entry>> _entries;
  std::unordered_map<uint64_t, Entry*> _byId;
  uint64_t _nextId = 1;
  size_t _removed = 0;
  std::vector<uint64_t> _endOfFrame;  // tasks that began waiting for the end of the frame
  int _walking = 0;
};

}  // namespace varko
