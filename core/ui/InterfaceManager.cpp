/*
 * Keeps one of the listed screens current and a stack of steps that the back key unwinds. Load
 * fills the list, ResolvePaths turns its paths into handles, and Init clears the state and opens
 * the starting screens. SetInterface makes the switch: it tells the closing screen, shows and
 * hides objects, records the step and tells listeners and the opened screen. SetPreviousInterface
 * reads the top of the stack and goes back through SetInterface without recording. A marked run at
 * the top of the stack is a sub-history, dropped as a whole.
 */
#include "core/ui/InterfaceManager.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/DebugManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/BackClosesOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Strings.h"

namespace varko {

namespace {
std::string NotFound(const std::string& name) {
  return "Don't exist the Interface called \"" + name + "\". Please verify the list of parameters.";
}

// An object of the navigator's scene by path from a root ("Canvas/Home"), inactive included.
Object* ResolveScenePath(Runtime& runtime, Scene* scene, const std::string& path) {
  if (path.empty()) return nullptr;
  // Splits at the first slash: "Canvas/Home/List" gives root "Canvas" and rest "Home/List".
  // Without a slash the root itself is the answer.
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  // The navigator's own scene comes first. A root of the right name that lacks the rest of the
  // path does not end the search.
  for (Scene* s : {scene, runtime.activeScene(), &runtime.persistentScene()}) {
    if (!s) continue;
    if (Object* root = s->FindRoot(rootName)) {
      Object* o = rest.empty() ? root : root->Find(rest);
      if (o) return o;
    }
  }
  return nullptr;
}
}  // namespace

// These are the names that CopyPublicFrom looks for in its keep list; the two must change
// together.
const std::vector<std::string>& InterfaceManager::PublicFieldNames() {
  static const std::vector<std::string> names = {"onChangeInterface", "onPreviousClickInScene",
                                                 "onPreviousCurrentInterface", "interfaceObjects",
                                                 "interfacesDontBack", "interfaceAction"};
  return names;
}

// Names in keep are compared exactly, and those fields stay as they are. The current screen and
// the history are not touched.
void InterfaceManager::CopyPublicFrom(const InterfaceManager& source, const std::vector<std::string>& keep) {
  auto kept = [&](const char* field) { return std::find(keep.begin(), keep.end(), field) != keep.end(); };
  if (!kept("onChangeInterface")) onChangeInterface = source.onChangeInterface;
  if (!kept("onPreviousClickInScene")) onPreviousClickInScene = source.onPreviousClickInScene;
  if (!kept("onPreviousCurrentInterface")) onPreviousCurrentInterface = source.onPreviousCurrentInterface;
  if (!kept("interfaceObjects")) interfaceObjects = source.interfaceObjects;
  if (!kept("interfacesDontBack")) interfacesDontBack = source.interfacesDontBack;
  if (!kept("interfaceAction")) interfaceAction = source.interfaceAction;
}

void InterfaceManager::Load(const SceneValues& values) {
  // Entries are appended, so loading again adds to the list.
  if (auto it = values.find("interfaceObjects"); it != values.end() && it->is_array()) {
    for (auto& e : *it) {
      if (!e.is_object()) continue;
      InterfaceObject io;
      io.name = ReadString(e, "name");
      io.mainPath = ReadString(e, "main");
      io.initializeWithThis = ReadBool(e, "initializeWithThis", false);
      io.subInterfacePaths = ReadStringList(e, "subInterface");
      interfaceObjects.push_back(std::move(io));
    }
  }
  for (auto& n : ReadStringList(values, "interfacesDontBack")) interfacesDontBack.push_back(n);
  int action = ReadInt(values, "interfaceAction", 0);
  // A number outside 0 to 2, such as 3, leaves the action as it was; a missing value reads as 0
  // and is applied.
  if (action >= 0 && action <= 2) interfaceAction = static_cast<InterfaceAction>(action);
}

void InterfaceManager::Awake() { ResolvePaths(); }

// Runs in Awake and again in Init: handles already set are kept, and a main object not found the
// first time gets another try.
void InterfaceManager::ResolvePaths() {
  Scene* scene = gameObject()->scene();
  for (auto& io : interfaceObjects) {
    if (!io.mainPath.empty() && !io.main) {
      Object* o = ResolveScenePath(runtime(), scene, io.mainPath);
      if (o) io.main = o->handle();
      else Log::Error("screen object not found: " + io.mainPath);
    }
    if (io.subInterface.empty())
      for (auto& p : io.subInterfacePaths)
        if (Object* o = ResolveScenePath(runtime(), scene, p)) io.subInterface.push_back(o->handle());
  }
}

void InterfaceManager::Update() {
  // This setting blocks the device key alone; a call to SetPreviousInterface, as BackButton makes,
  // still works. DontBack is tested there instead, so overlays still close under it.
  if (interfaceAction == InterfaceAction::DontBackAndroidButton || !runtime().input().backKeyDown()) return;
  // As a phone's back: the topmost overlay closes first, then the screen.
  if (BackClosesOverlay::CloseTopmost(runtime())) return;
  SetPreviousInterface();
}

// Ignores case and takes the first match. The pointer leads into interfaceObjects and must not be
// kept across a change of that list.
const InterfaceManager::InterfaceObject* InterfaceManager::Match(const std::string& name) const {
  std::string lower = ToLowerSimple(name);
  for (auto& io : interfaceObjects)
    if (ToLowerSimple(io.name) == lower) return &io;
  return nullptr;
}

void InterfaceManager::Show(const InterfaceObject& screen, bool active) {
  if (Object* o = screen.main.Get()) o->SetActive(active);
  for (auto& s : screen.subInterface)
    if (Object* o = s.Get()) o->SetActive(active);
}

// Case counts here, unlike in Match. Current names come from interfaceObjects, so this list must
// use the same spelling.
bool InterfaceManager::IsDontBack(const std::string& name) const {
  return std::find(interfacesDontBack.begin(), interfacesDontBack.end(), name) != interfacesDontBack.end();
}

void InterfaceManager::Init(bool resetHistoric) {
  if (Object* es = runtime().FindObject("EventSystem")) _eventSystem = es->handle();
  LoadPopUpTemplates();
  ResolvePaths();
  _hasCurrent = false;
  _currentInterface = {};
  onPreviousClickInScene = nullptr;
  onPreviousCurrentInterface = nullptr;
  // Unless a reset is asked for, the history outlives the change of scene, which a step back into
  // an earlier scene relies on.
  if (resetHistoric) _interfaceHistoricTree.clear();
  _hasLast = false;
  _lastInterface = {};
  // Set by SetPreviousInterface just before it loads a scene: the history then picks the screen,
  // and the starters are not opened.
  if (_enterInSceneHistoric) {
    _enterInSceneHistoric = false;
    SetPreviousInterface();
    return;
  }
  Scene* active = runtime().activeScene();
  // Starters of the scene with build index 0 are not recorded. With the history still empty, back
  // there sends the application to the background.
  bool record = !(active && active->buildIndex() == 0);
  // Names are collected first because SetInterface runs hooks that may change the list. Each call
  // closes the other screens, so of several starters the last stays.
  std::vector<std::string> starters;
  for (auto& io : interfaceObjects)
    if (io.initializeWithThis) starters.push_back(io.name);
  for (auto& name : starters) SetInterface(name, false, record);
}

void InterfaceManager::SetInterface(const std::string& name, bool keepOthersInterfaces, bool setOnHistoric) {
  // Asking for the current screen by its exact name sends no messages and adds no step.
  if (_hasCurrent && _currentInterface.name == name) return;
  std::string lower = ToLowerSimple(name);
  // A reserved name, in any case, that asks for no screen: the current one is cleared at the end.
  const bool deactivateAll = lower == "deactiveall";
  // A name no scene holds changes nothing: the current screen stays shown, open and usable.
  if (!deactivateAll && std::none_of(interfaceObjects.begin(), interfaceObjects.end(),
                                     [&lower](const InterfaceObject& io) { return ToLowerSimple(io.name) == lower; })) {
    DebugManager::LogError(NotFound(name));
    return;
  }
  // Sent before anything is hidden, with the name of the screen to come, so a handler still finds
  // the old screen current. A screen that stays open is not told.
  if (!keepOthersInterfaces && _hasCurrent)
    if (Object* o = _currentInterface.main.Get()) o->SendMessage("_SendClosed", name);
  // A screen listed in interfacesDontBack is not remembered, so GetPreviousInterface keeps naming
  // the one before it.
  if (_hasCurrent && !IsDontBack(_currentInterface.name)) {
    _lastInterface = _currentInterface;
    _hasLast = true;
  }
  bool matched = false;
  // Copy: a screen's hooks may change the list (a scene's navigator settings arriving).
  auto screens = interfaceObjects;
  for (auto& io : screens) {
    if (ToLowerSimple(io.name) == lower) {
      Show(io, true);
      // Takes the listed entry, so the current name has the list's spelling whatever the caller
      // typed.
      _currentInterface = io;
      _hasCurrent = true;
      matched = true;
    } else if (!keepOthersInterfaces) {
      Show(io, false);
    }
  }
  if (!matched && !deactivateAll) return;  // the screen's object went away while others closed
  if (_hasCurrent) {
    // A screen already on top is not pushed twice: with Home, Search, opening Search adds nothing,
    // while opening Home gives Home, Search, Home.
    if (setOnHistoric &&
        (_interfaceHistoricTree.empty() || _interfaceHistoricTree.back().name != _currentInterface.name)) {
      InterfaceHistoric entry(_currentInterface.name);
      entry.keepOtherInterfaces = keepOthersInterfaces;
      entry.subHistoric = _subHistoricActive;
      _interfaceHistoricTree.push_back(std::move(entry));
    }
    onChangeInterface.Invoke(_currentInterface.name);
    AppContext::Of(runtime()).screenSwitched.Invoke(_currentInterface.name);
  }
  if (deactivateAll) {
    _hasCurrent = false;
    _currentInterface = {};
  } else if (Object* o = _currentInterface.main.Get()) {
    // Sent after history and listeners, so a hook that asks the navigator finds the step already
    // recorded.
    o->SendMessage("_SendOpened");
  }
  ContentManager::CleanMemory(runtime());
}

void InterfaceManager::SetPreviousInterface() {
  if (interfaceAction == InterfaceAction::DontBack) return;
  if (_interfaceHistoricTree.empty()) {
    if (onPreviousClickInScene) {
      // Moved out and cleared before the call, so the action runs once and may set a successor.
      auto action = std::move(onPreviousClickInScene);
      onPreviousClickInScene = nullptr;
      action();
    } else if (runtime().activeScene() && runtime().activeScene()->buildIndex() == 0) {
      AndroidUtils::MoveTaskBack(runtime());
    }
    return;
  }
  if (_hasCurrent) {
    if (IsDontBack(_currentInterface.name)) return;
    const InterfaceHistoric& top = _interfaceHistoricTree.back();
    // The top is the screen being left, so it goes first: with Home, Search and Search current,
    // Search is popped and Home becomes the target. A single entry stays; the application goes to
    // the background, and SetInterface below finds that screen already current.
    if (_currentInterface.name == top.name && !top.scene && !top.onPrevious) {
      if (_interfaceHistoricTree.size() == 1) AndroidUtils::MoveTaskBack(runtime());
      else _interfaceHistoricTree.pop_back();
    }
  }
  // A copy, because the entry may be popped before its callback is used.
  InterfaceHistoric target = _interfaceHistoricTree.back();
  if (target.scene) {
    // The flag must be set and the entry popped before loading, so that the new scene's Init goes
    // on with the step beneath it.
    _enterInSceneHistoric = true;
    _interfaceHistoricTree.pop_back();
    runtime().LoadScene(target.name);
    return;
  }
  // An entry with its own callback goes first; the pending action then waits for a later step.
  if (onPreviousCurrentInterface && !target.onPrevious) {
    auto action = std::move(onPreviousCurrentInterface);
    onPreviousCurrentInterface = nullptr;
    action();
  }
  SetInterface(target.name, false, false);
  if (target.onPrevious) {
    // Popped before the callback runs, so steps the callback adds are not the ones removed.
    if (!_interfaceHistoricTree.empty()) _interfaceHistoricTree.pop_back();
    target.onPrevious();
  }
}

std::string InterfaceManager::GetActiveInterface() const { return _hasCurrent ? _currentInterface.name : ""; }
std::string InterfaceManager::GetPreviousInterface() const { return _hasLast ? _lastInterface.name : ""; }

// Null for an unknown name, and also when the screen is known but its object is gone.
Object* InterfaceManager::GetInterface(const std::string& name) const {
  if (const InterfaceObject* io = Match(name)) return io->main.Get();
  Log::Info(NotFound(name));
  return nullptr;
}

Object* InterfaceManager::GetSubInterface(const std::string& interfaceName, const std::string& subName) const {
  if (const InterfaceObject* io = Match(interfaceName)) {
    std::string lower = ToLowerSimple(subName);
    // Compares the objects' own names, not the paths they were found by.
    for (auto& s : io->subInterface)
      if (Object* o = s.Get(); o && ToLowerSimple(o->name()) == lower) return o;
  }
  Log::Error("Don't exist the Interface called \"" + interfaceName + "\" or SubInterface Name called \"" +
             subName + "\". Please verify the list of parameters.");
  return nullptr;
}

Object* InterfaceManager::FindChild(const std::string& path, const std::string& interfaceName) const {
  // An empty interfaceName means the current screen.
  Object* root = interfaceName.empty() ? (_hasCurrent ? _currentInterface.main.Get() : nullptr)
                                       : GetInterface(interfaceName);
  return root ? root->Find(path) : nullptr;
}

Button* InterfaceManager::FindButton(const std::string& path, const std::string& interfaceName) const {
  return FindChild<Button>(path, interfaceName);
}

bool InterfaceManager::ClickOnInterface() const {
  Object* screen = _hasCurrent ? _currentInterface.main.Get() : nullptr;
  if (!screen) return false;
  UiSystem& ui = UiSystem::Of(runtime());
  if (!ui.eventSystem().IsPointerOverGameObject()) return false;
  // The object under the pointer must belong to the current screen's canvas.
  Object* hit = ui.eventSystem().pointerData().pointerEnter.Get();
  // Climbs to the topmost parent, so a hit on anything under that root counts, even outside the
  // current screen.
  Object* canvas = screen;
  while (canvas->parent()) canvas = canvas->parent();
  for (Object* o = hit; o; o = o->parent())
    if (o == canvas) return true;
  return false;
}

void InterfaceManager::AddHistoric(InterfaceHistoric entry) {
  // Only adds the mark; an entry the caller marked stays marked.
  if (_subHistoricActive) entry.subHistoric = true;
  _interfaceHistoricTree.push_back(std::move(entry));
}

void InterfaceManager::RemoveHistoricLastOne() {
  if (!_interfaceHistoricTree.empty()) _interfaceHistoricTree.pop_back();
}

void InterfaceManager::ResetHistoric() { _interfaceHistoricTree.clear(); }

void InterfaceManager::AddPreviousAction(std::function<void()> action) {
  AddPreviousAction(GetActiveInterface(), std::move(action));
}

// When back reaches this entry, the named screen is shown, the entry popped and the action run.
void InterfaceManager::AddPreviousAction(const std::string& interfaceName, std::function<void()> action) {
  InterfaceHistoric entry(interfaceName, std::move(action));
  entry.subHistoric = _subHistoricActive;
  _interfaceHistoricTree.push_back(std::move(entry));
}

void InterfaceManager::ResetPreviousAction() {
  // The entry stays as a plain step to its screen.
  if (!_interfaceHistoricTree.empty()) _interfaceHistoricTree.back().onPrevious = nullptr;
}

void InterfaceManager::StartSubHistoric() {
  if (_subHistoricActive) return;
  _subHistoricActive = true;
  // The step on top at the start is marked as well: with Home, List, then Photo opened, PopMarked
  // leaves only Home.
  if (!_interfaceHistoricTree.empty()) _interfaceHistoricTree.back().subHistoric = true;
}

void InterfaceManager::PopMarked() {
  while (!_interfaceHistoricTree.empty() && _interfaceHistoricTree.back().subHistoric)
    _interfaceHistoricTree.pop_back();
  _subHistoricActive = false;
}

bool InterfaceManager::ResetSubHistoric() {
  if (!_subHistoricActive) return false;
  PopMarked();
  // Nothing is left to return to, so the result is false even though a waiting callback still
  // runs.
  if (_interfaceHistoricTree.empty()) {
    if (_subHistoricCallback) {
      auto cb = std::move(_subHistoricCallback);
      _subHistoricCallback = nullptr;
      cb();
    }
    return false;
  }
  if (auto& restore = AppContext::Of(runtime()).restoreStandardCanvas) restore();
  // The callback replaces the return to the top screen. Without one that screen is shown
  // unrecorded, as its entry is already there.
  if (_subHistoricCallback) {
    auto cb = std::move(_subHistoricCallback);
    _subHistoricCallback = nullptr;
    cb();
  } else {
    SetInterface(_interfaceHistoricTree.back().name, false, false);
  }
  return true;
}

// Unlike ResetSubHistoric, shows no screen and drops the callback without running it.
void InterfaceManager::CancelSubHistoric() {
  PopMarked();
  _subHistoricCallback = nullptr;
}

void InterfaceManager::AddSubHistoricCallback(std::function<void()> callback) {
  _subHistoricCallback = std::move(callback);
}

bool InterfaceManager::AnyThisInterfacesOn(const std::vector<std::string>& names) const {
  if (!_hasCurrent) return false;
  return std::find(names.begin(), names.end(), _currentInterface.name) != names.end();
}

// Changes visibility only; the current screen and the history stay.
void InterfaceManager::ActiveAll() {
  for (auto& io : interfaceObjects) Show(io, true);
}

std::string InterfaceManager::GetCurrentSceneName() const {
  return runtime().activeScene() ? runtime().activeScene()->name() : "";
}

void InterfaceManager::DeactivateInterface(const std::string& name, bool onHistoric) {
  if (const InterfaceObject* io = Match(name)) Show(*io, false);
  // Removes the top entry whatever its name, so pass true only when that step belongs to this
  // screen.
  if (onHistoric) RemoveHistoricLastOne();
  if (_hasLast) {
    // The last screen becomes current without being shown or told, which suits a screen that was
    // opened over it with keepOthersInterfaces.
    _currentInterface = _lastInterface;
    _hasCurrent = true;
  }
}

}  // namespace varko
