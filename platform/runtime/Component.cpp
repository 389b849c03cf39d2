#include "platform/runtime/Component.h"

#include "platform/runtime/Runtime.h"

namespace varko {

Component::~Component() { _token.reset(); }

Runtime& Component::runtime() const { return _object->runtime(); }

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyed && _object && _object->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_object || runtime().building() || !_object->activeInHierarchy()) return;
  if (enabled) {
    if (!_awoken) RunAwake();
    RunEnable();
  } else if (_enabledCalled) {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (_awoken) return;
  _awoken = true;
  Awake();
}

void Component::RunEnable() {
  if (_enabledCalled) return;
  _enabledCalled = true;
  OnEnable();
  if (!_started) runtime().QueueStart(this);
}

void Component::RunDisable() {
  if (!_enabledCalled) return;
  _enabledCalled = false;
  OnDisable();
}

void Component::RunStart() {
  if (_started) return;
  _started = true;
  Start();
}

void Component::RunDestroy() {
  if (_destroyed) return;
  StopAllCoroutines();
  if (_enabledCalled) RunDisable();
  _destroyed = true;
  // OnDestroy runs only for components that were ever awake, as in the engine.
  if (_awoken) OnDestroy();
}

Coroutine Component::StartCoroutine(Task task) { return StartCoroutine(std::string(), std::move(task)); }

Coroutine Component::StartCoroutine(const std::string& name, Task task) {
  // A hidden or destroyed component cannot run tasks.
  if (_destroyed || !_object || !_object->activeInHierarchy()) return {};
  return runtime().scheduler().Start(std::move(task), this, name);
}

void Component::StopCoroutine(Coroutine c) {
  if (_object) runtime().scheduler().Stop(c);
}
void Component::StopCoroutine(const std::string& name) {
  if (_object) runtime().scheduler().StopByName(this, name);
}
void Component::StopAllCoroutines() {
  if (_object) runtime().scheduler().StopAll(this);
}
bool Component::IsRunning(Coroutine c) const { return _object && runtime().scheduler().IsRunning(c); }

void Component::Invoke(std::function<void()> action, double seconds) {
  StartCoroutine([](std::function<void()> a, double s) -> Task {
    co_await WaitForSeconds(s);
    a();
  }(std::move(action), seconds));
}

void Component::OnMessage(const std::string& name, std::function<void()> handler) {
  _messages.push_back({name, MessageKind::None, [h = std::move(handler)](const std::any&) { h(); }});
}
void Component::OnMessageText(const std::string& name, std::function<void(const std::string&)> handler) {
  _messages.push_back({name, MessageKind::Text, [h = std::move(handler)](const std::any& a) {
                         h(std::any_cast<const std::string&>(a));
                       }});
}
void Component::OnMessageValue(const std::string& name, std::function<void(const std::any&)> handler) {
  _messages.push_back({name, MessageKind::Value, std::move(handler)});
}
void Component::OnMessageArgs(const std::string& name, std::function<void(const MessageArgs&)> handler) {
  _messages.push_back({name, MessageKind::Args, [h = std::move(handler)](const std::any& a) {
                         h(std::any_cast<const MessageArgs&>(a));
                       }});
}

}  // namespace varko
