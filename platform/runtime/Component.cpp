/*
 * Drives a component through its life: wake, enable, start, disable and destroy, with flags that
 * make repeated calls harmless. SetEnabled and the Run methods share those flags, and user hooks
 * run through Guarded. Enabling leads either to the start queue or, once started, straight to the
 * update lists, and disabling takes the component off them. Coroutine calls go to the runtime's
 * scheduler with this component as owner, and the OnMessage methods store handlers behind one
 * std::any signature.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Guard.h"
#include "platform/runtime/Runtime.h"

namespace varko {

Component::~Component() {
  // Normally done by its destroy; a component freed without one must not leave tasks behind.
  if (_object && _tasks > 0) _object->runtime().scheduler().StopAll(this);
  if (_object && (_updateSlot >= 0 || _lateSlot >= 0)) _object->runtime().UnlistFromUpdates(this);
  _token.reset();
}

// Valid only while attached to an object; the coroutine methods below test _object before they
// call it.
Runtime& Component::runtime() const { return _object->runtime(); }

bool Component::isActiveAndEnabled() const {
  return _enabled && !_destroyed && _object && _object->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // While a scene is being built nothing is enabled yet, but a component that already is ends
  // its enabled life at once.
  if (!_object || (runtime().building() && !_enabledCalled) || !_object->activeInHierarchy()) return;
  Runtime::DeferScope defer(runtime());
  if (enabled) {
    // A component that was disabled until now may not have woken yet, and Awake must come before
    // OnEnable.
    if (!_awoken) RunAwake();
    RunEnable();
  } else if (_enabledCalled) {
    RunDisable();
  }
}

std::string Component::Describe(const char* hook) const {
  return std::string(hook) + " of " + (_typeName.empty() ? std::string("a component") : _typeName) + " on " +
         (_object ? _object->Path() : std::string("no object"));
}

void Component::RunAwake() {
  if (_awoken) return;
  // Set before the hook, so a nested call returns at once and an Awake that throws is not tried
  // again.
  _awoken = true;
  Guarded([this] { Awake(); }, [this] { return Describe("Awake"); });
}

void Component::RunEnable() {
  if (_enabledCalled) return;
  _enabledCalled = true;
  Guarded([this] { OnEnable(); }, [this] { return Describe("OnEnable"); });
  // Updates begin after Start; a started component re-enabled updates again at once.
  if (_started) runtime().ListForUpdates(this);
  else runtime().QueueStart(this);
}

void Component::RunDisable() {
  if (!_enabledCalled) return;
  _enabledCalled = false;
  // Unlisting comes before the hook, so updates end even if OnDisable throws.
  runtime().UnlistFromUpdates(this);
  Guarded([this] { OnDisable(); }, [this] { return Describe("OnDisable"); });
}

void Component::RunStart() {
  if (_started) return;
  _started = true;
  Guarded([this] { Start(); }, [this] { return Describe("Start"); });
  // Start may have disabled this component; it then stays unlisted, and the next RunEnable lists
  // it because _started is already set.
  if (_enabledCalled) runtime().ListForUpdates(this);
}

void Component::RunDestroy() {
  if (_destroyed) return;
  StopAllCoroutines();
  if (_enabledCalled) RunDisable();
  // Set after OnDisable but before OnDestroy, so a coroutine started from OnDestroy is refused.
  _destroyed = true;
  if (_object) runtime().UnlistFromUpdates(this);
  // OnDestroy runs only for components that were ever awake, as in the engine.
  if (_awoken) Guarded([this] { OnDestroy(); }, [this] { return Describe("OnDestroy"); });
}

Coroutine Component::StartCoroutine(Task task) { return StartCoroutine(std::string(), std::move(task)); }

Coroutine Component::StartCoroutine(const std::string& name, Task task) {
  // A hidden or destroyed component cannot run tasks.
  if (_destroyed || !_object || !_object->activeInHierarchy()) return {};
  Runtime::DeferScope defer(runtime());  // the first step may destroy this component's object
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
  // The lambda captures nothing because its closure is gone before the wait ends; the action and
  // delay live on as parameters in the coroutine's frame. On an inactive object StartCoroutine
  // refuses the task, so the action is dropped, not postponed.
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
                         // The cast throws std::bad_any_cast unless the argument holds exactly a
                         // std::string; a const char* does not match.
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
