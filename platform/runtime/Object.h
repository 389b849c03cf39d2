#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/RectTransform.h"

namespace varko {

class Component;
class Runtime;
class Scene;

// A scene object: name, tag, active flag, ordered children, components and a rect transform.
class Object {
 public:
  Object(Runtime& runtime, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int64_t instanceId() const { return _instanceId; }
  Runtime& runtime() const { return _runtime; }

  bool activeSelf() const { return _activeSelf; }
  // Kept up to date by every activation, parenting and destroy.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Shows or hides the object; components run OnEnable / OnDisable, and hidden objects end
  // their components' tasks.
  void SetActive(bool active);

  Object* parent() const { return _parent; }
  Scene* scene() const;
  // Moves this object under `parent` (nullptr: a root of its scene), at the end of its children.
  void SetParent(Object* parent);
  const std::vector<std::unique_ptr<Object>>& children() const { return _children; }
  size_t ChildCount() const { return _children.size(); }
  Object* GetChild(size_t index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Creates a child at the end of the children.
  Object* CreateChild(std::string name);
  // The descendant at a slash-separated path of child names, inactive ones included.
  Object* Find(std::string_view path) const;
  // The first descendant (depth first, self excluded) with this name.
  Object* FindDeep(std::string_view name) const;
  std::string Path() const;

  RectTransform& rect() { return _rect; }
  const RectTransform& rect() const { return _rect; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    T::template DescribeType<T>(*raw);
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : _children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : _children) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Finds a component by its registered type name.
  Component* GetComponentByType(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Destroys one component at the end of the frame.
  void RemoveComponent(Component* component);

  // Sends a message by name to every component of this object that answers it with that
  // argument kind; dropped silently when none does. Returns whether a handler ran.
  bool SendMessage(const std::string& name);
  bool SendMessage(const std::string& name, const std::string& text);
  bool SendMessage(const std::string& name, const char* text) { return SendMessage(name, std::string(text)); }
  bool SendMessage(const std::string& name, const MessageArgs& args);
  bool SendMessageValue(const std::string& name, const std::any& value);
  // As SendMessage, but a message nobody answers is reported in the log.
  bool SendMessageRequired(const std::string& name);

  Handle<Object> handle() { return Handle<Object>(this, _token); }
  const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return _token; }

  bool destroyed() const { return _destroyed; }
  bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }

 private:
  friend class Runtime;
  friend class Scene;
  Component* Attach(std::unique_ptr<Component> component);
  bool Dispatch(const std::string& name, MessageKind kind, const std::any& arg);
  // Runs Awake/OnEnable or OnDisable for the subtree after an activity change.
  void PropagateActivation(bool nowActive);
  void DetachFromParent(std::unique_ptr<Object>& out);
  // Recomputes the cached active-in-hierarchy flag of this subtree from the parent's.
  void RefreshActiveInHierarchy();

  Runtime& _runtime;
  std::string _name;
  std::string _tag = "Untagged";
  int64_t _instanceId;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyed = false;
  bool _dontDestroyOnLoad = false;
  Object* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Object>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  RectTransform _rect;
  std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

}  // namespace varko
