#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Guard.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/SceneRead.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Task.h"

namespace varko {

class Runtime;

// Behaviour attached to an object. Lifecycle: Awake (first activation), OnEnable, Start (before
// the first Update), Update, LateUpdate, OnDisable, OnDestroy.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object* gameObject() const { return _object; }
  Object& object() const { return *_object; }
  Runtime& runtime() const;
  const std::string& typeName() const { return _typeName; }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const { return _object->GetComponent<T>(); }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return _object->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const { return _object->GetComponentInParent<T>(); }
  template <class T, class... A>
  T* AddComponent(A&&... args) { return _object->AddComponent<T>(std::forward<A>(args)...); }

  // Starts a task owned by this component; its first step runs before this returns.
  Coroutine StartCoroutine(Task task);
  Coroutine StartCoroutine(const std::string& name, Task task);
  void StopCoroutine(Coroutine c);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();
  bool IsRunning(Coroutine c) const;

  // Runs `action` after `seconds` of scaled time unless this component is gone or hidden.
  void Invoke(std::function<void()> action, double seconds);

  Handle<Component> handle() const { return Handle<Component>(const_cast<Component*>(this), _token); }
  template <class T>
  Handle<T> handleAs() {
    return Handle<T>(dynamic_cast<T*>(this), _token);
  }
  const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return _token; }

  // Scene-set values; each component type reads its own.
  virtual void Load(const SceneValues&) {}

  const std::vector<MessageHandler>& messageHandlers() const { return _messages; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Declares that this component answers the message `name` with the given argument kind.
  void OnMessage(const std::string& name, std::function<void()> handler);
  void OnMessageText(const std::string& name, std::function<void(const std::string&)> handler);
  void OnMessageValue(const std::string& name, std::function<void(const std::any&)> handler);
  void OnMessageArgs(const std::string& name, std::function<void(const MessageArgs&)> handler);

 private:
  friend class Object;
  friend class Runtime;
  friend class ComponentRegistry;
  friend class Scheduler;
  // Records whether type T has its own Update / LateUpdate, so that components without one
  // never enter the frame's update lists. A component made without its type known (from a
  // unique_ptr) is assumed to have both.
  template <class T>
  static void DescribeType(Component& c) {
    if constexpr (requires { &T::Update; }) c._hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (requires { &T::LateUpdate; })
      c._hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }
  // The lifecycle hooks run guarded: one that throws is logged and the frame goes on.
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunUpdate() {
    Guarded([this] { Update(); }, [this] { return Describe("Update"); });
  }
  void RunLateUpdate() {
    Guarded([this] { LateUpdate(); }, [this] { return Describe("LateUpdate"); });
  }
  void RunDestroy();
  std::string Describe(const char* hook) const;

  Object* _object = nullptr;
  std::string _typeName;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;
  bool _started = false;
  bool _destroyed = false;
  bool _hasUpdate = true;
  bool _hasLateUpdate = true;
  int32_t _updateSlot = -1;  // index in the runtime's update lists, -1 when not listed
  int32_t _lateSlot = -1;
  int _tasks = 0;  // running tasks it owns, kept by the scheduler
  std::vector<MessageHandler> _messages;
  std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

}  // namespace varko
