/*
 * Carries out the tree operations of scene objects: moving, showing and hiding, attaching
 * components, lookup and messages by name. Ownership runs downwards through unique_ptr lists, held
 * by the parent for a child and by the scene for a root, so a move between parents goes through
 * DetachFromParent. SetActive and SetParent first refresh the cached activity flags and then let
 * PropagateActivation run the component callbacks. While the runtime is building a scene, waking
 * is held back and Runtime starts it afterwards.
 */
#include "platform/runtime/Object.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace varko {

Object::Object(Runtime& runtime, std::string name)
    : _runtime(runtime), _name(std::move(name)), _instanceId(runtime.NextInstanceId()) {}

Object::~Object() {
  // The token goes first, so handles to this object already read as empty while its children and
  // components are being destroyed.
  _token.reset();
  _children.clear();
  _components.clear();
}

void Object::RefreshActiveInHierarchy() {
  bool now = _activeSelf && !_destroyed && (!_parent || _parent->_activeInHierarchy);
  if (now == _activeInHierarchy) return;  // the subtree below already agrees with this flag
  _activeInHierarchy = now;
  for (auto& ch : _children) ch->RefreshActiveInHierarchy();
}

Scene* Object::scene() const {
  const Object* o = this;
  while (o->_parent) o = o->_parent;
  // Only a root stores its scene; a child's own _scene stays null, hence the climb.
  return o->_scene;
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Under a hidden parent only the flags change; the callbacks come when the parent is shown.
  bool parentActive = !_parent || _parent->activeInHierarchy();
  Runtime::DeferScope defer(_runtime);
  _activeSelf = active;
  RefreshActiveInHierarchy();
  // While a scene is being built its objects wake when it is done; hiding still ends whatever
  // is already enabled.
  if (parentActive && (!_runtime.building() || !active)) PropagateActivation(active);
}

void Object::PropagateActivation(bool nowActive) {
  if (nowActive) {
    // Callbacks may add components or children, so these loops go by index and read the size again
    // each time; iterators would dangle. Showing works from parent to children, hiding from
    // children to parent. Activity is checked again at each step because a callback may hide the
    // object halfway.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (!c->_awoken) c->RunAwake();
      if (c->_enabled && !c->_destroyed && activeInHierarchy()) c->RunEnable();
    }
    for (size_t i = 0; i < _children.size(); ++i) {
      Object* ch = _children[i].get();
      if (ch->_activeSelf && activeInHierarchy()) ch->PropagateActivation(true);
    }
  } else {
    for (size_t i = 0; i < _children.size(); ++i) {
      Object* ch = _children[i].get();
      if (ch->_activeSelf) ch->PropagateActivation(false);
    }
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      // A hidden object's tasks end, whether or not the component itself is enabled.
      c->StopAllCoroutines();
      if (c->_enabledCalled) c->RunDisable();
    }
  }
}

// Hands ownership to the caller: if `out` is then dropped, the object is deleted with its subtree.
// `out` stays null when the object is in no list.
void Object::DetachFromParent(std::unique_ptr<Object>& out) {
  auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it != list.end()) {
      out = std::move(*it);
      list.erase(it);
    }
  };
  if (_parent) take(_parent->_children);
  else if (_scene) take(_scene->_roots);
  _parent = nullptr;
  _scene = nullptr;
}

void Object::SetParent(Object* parent) {
  if (parent == _parent && (parent || _scene)) return;
  for (Object* p = parent; p; p = p->_parent)
    if (p == this) return;  // never under its own subtree
  // Read before detaching, which clears the links that scene() climbs. A child made a root stays
  // in the scene of its old root.
  Scene* targetScene = parent ? nullptr : scene();
  if (!targetScene && !parent) targetScene = _runtime.activeScene();
  bool wasActive = activeInHierarchy();
  Runtime::DeferScope defer(_runtime);
  std::unique_ptr<Object> self;
  DetachFromParent(self);
  if (!self) return;
  if (parent) {
    _parent = parent;
    parent->_children.push_back(std::move(self));
  } else {
    _scene = targetScene;
    targetScene->_roots.push_back(std::move(self));
  }
  RefreshActiveInHierarchy();
  bool nowActive = activeInHierarchy();
  // Callbacks run only if the move changed the effective state, as from a hidden panel to a
  // visible one.
  if (wasActive != nowActive && (!_runtime.building() || !nowActive) && _activeSelf) PropagateActivation(nowActive);
}

Object* Object::GetChild(size_t index) const {
  return index < _children.size() ? _children[index].get() : nullptr;
}

int Object::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  int current = SiblingIndex();
  // The index is the final position, clamped to the list. Moving A to 2 in A B C D first leaves B
  // C D, then gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == current) return;
  auto self = std::move(list[current]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(self));
}

Object* Object::CreateChild(std::string name) {
  auto child = std::make_unique<Object>(_runtime, std::move(name));
  child->_parent = this;
  // A new object is active itself, so its effective state equals its parent's.
  child->_activeInHierarchy = _activeInHierarchy;
  Object* raw = child.get();
  _children.push_back(std::move(child));
  return raw;
}

Object* Object::Find(std::string_view path) const {
  const Object* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "Panel//Title" equals "Panel/Title", and an empty path gives
    // this object. Only the first live child of a given name is followed; a second one with the
    // same name is not tried.
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (auto& ch : node->_children) {
      if (!ch->_destroyed && ch->_name == part) {
        next = ch.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<Object*>(node);
}

Object* Object::FindDeep(std::string_view name) const {
  for (auto& ch : _children) {
    if (ch->_destroyed) continue;
    if (ch->_name == name) return ch.get();
    if (Object* o = ch->FindDeep(name)) return o;
  }
  return nullptr;
}

std::string Object::Path() const {
  if (!_parent) return _name;
  // The path starts with the root's own name, as FindObject expects, whereas Find starts at the
  // children.
  return _parent->Path() + "/" + _name;
}

Component* Object::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_object = this;
  _components.push_back(std::move(component));
  // During a build Awake is left to Runtime::Activate, so that Build can load the component's data
  // first.
  if (!_runtime.building() && activeInHierarchy()) {
    Runtime::DeferScope defer(_runtime);
    raw->RunAwake();
    // Checked after Awake, which may itself disable or destroy the component or hide the object.
    if (raw->_enabled && !raw->_destroyed && activeInHierarchy()) raw->RunEnable();
  }
  return raw;
}

Component* Object::GetComponentByType(std::string_view typeName) const {
  for (auto& c : _components)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

void Object::RemoveComponent(Component* component) { _runtime.DestroyComponent(component); }

bool Object::Dispatch(const std::string& name, MessageKind kind, const std::any& arg) {
  bool handled = false;
  Runtime::DeferScope defer(_runtime);
  // Handlers may add components or destroy this object; iterate over a stable snapshot.
  std::vector<Handle<Component>> targets;
  for (auto& c : _components) targets.push_back(c->handle());
  for (auto& h : targets) {
    Component* c = h.Get();
    if (!c || c->_destroyed) continue;
    auto handlers = c->messageHandlers();
    for (auto& m : handlers) {
      if (m.name == name && m.kind == kind) {
        Guarded([&] { m.call(arg); }, [&] { return c->Describe(("message \"" + name + "\"").c_str()); });
        // Set even if the handler threw, since Guarded stops the exception there; the remaining
        // matches still run.
        handled = true;
      }
    }
  }
  return handled;
}

bool Object::SendMessage(const std::string& name) { return Dispatch(name, MessageKind::None, {}); }
bool Object::SendMessage(const std::string& name, const std::string& text) {
  // The any holds a std::string, and only handlers registered for the Text kind get it.
  return Dispatch(name, MessageKind::Text, std::any(text));
}
bool Object::SendMessage(const std::string& name, const MessageArgs& args) {
  return Dispatch(name, MessageKind::Args, std::any(args));
}
bool Object::SendMessageValue(const std::string& name, const std::any& value) {
  return Dispatch(name, MessageKind::Value, value);
}
bool Object::SendMessageRequired(const std::string& name) {
  bool handled = SendMessage(name);
  if (!handled) Log::Error("message \"" + name + "\" has no receiver on " + Path());
  return handled;
}

}  // namespace varko
