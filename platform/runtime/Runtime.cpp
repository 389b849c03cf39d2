/*
 * Drives the frame loop and the life of scenes, objects and components. RunFrame fixes the order
 * of hooks, posted actions, starts, updates, tasks and destroys, and puts off a scene change until
 * the frame is over. Scenes and templates are read from JSON, built into object trees with waking
 * held back, and only then activated. Destroys are queued as handles, so a target that is already
 * gone is skipped, and ProcessDestroys ends them in batches. The update lists hold raw pointers,
 * which is why each listed component keeps its slot and must be unlisted before it goes.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/runtime/BoundedJson.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneTemplate.h"

namespace varko {

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
  auto it = _factories.find(typeName);
  // Null for an unknown type; Build logs it and carries on with the next component.
  if (it == _factories.end()) return nullptr;
  auto c = it->second();
  c->_typeName = typeName;
  return c;
}

Scene::~Scene() { _roots.clear(); }

Object* Scene::CreateRoot(std::string name) {
  auto o = std::make_unique<Object>(_runtime, std::move(name));
  o->_scene = this;
  Object* raw = o.get();
  _roots.push_back(std::move(o));
  return raw;
}

Object* Scene::FindRoot(const std::string& name) const {
  for (auto& r : _roots)
    if (!r->destroyed() && r->name() == name) return r.get();
  return nullptr;
}

Runtime::Runtime(std::shared_ptr<Clock> clock, DeviceServices& device, std::filesystem::path scenesDir)
    : _time(std::move(clock)),
      _scheduler(_time),
      _device(device),
      _scenesDir(std::move(scenesDir)),
      _persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {}

Runtime::~Runtime() { TearDown(); }

void Runtime::TearDown() {
  // Every object ends as in a destroy (OnDisable, then OnDestroy, children first) while the
  // scheduler, the services and the other objects still exist; the tasks go after.
  ++_deferDepth;  // destroys requested now are moot: everything is ending
  _pendingScene.reset();
  for (Scene* s : {_active.get(), _persistent.get()}) {
    if (!s) continue;
    std::vector<Handle<Object>> roots;
    // Handles, because the callbacks run while one root ends may remove another from the list.
    for (auto& r : s->roots()) roots.push_back(r->handle());
    for (auto& h : roots)
      if (Object* r = h.Get(); r && !r->_destroyed) FinishDestroy(r);
  }
  _active.reset();
  _persistent.reset();
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
  _delayedDestroys.clear();
  --_deferDepth;
}

int Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  // Hooks and wake sources draw from the same counter, so an id of one kind never matches an entry
  // of the other.
  int id = _nextHookId++;
  _hooks.push_back({id, phase, std::move(hook)});
  return id;
}

void Runtime::RemoveFrameHook(int id) {
  std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RequestFrame(double withinSeconds) {
  // The earliest wish wins: at time 10, asking for 0.5 and then 2 seconds keeps 10.5. A negative
  // delay counts as now. RunFrame clears the wish at its start.
  _frameWantedAt = std::min(_frameWantedAt, _time.realtimeSinceStartup() + std::max(0.0, withinSeconds));
}

int Runtime::AddWakeSource(std::function<double()> secondsUntilFrame) {
  int id = _nextHookId++;
  _wakeSources.emplace_back(id, std::move(secondsUntilFrame));
  return id;
}

void Runtime::RemoveWakeSource(int id) {
  std::erase_if(_wakeSources, [id](const auto& w) { return w.first == id; });
}

double Runtime::SecondsUntilFrame() const {
  // Work that is already queued needs a frame at once.
  if (_dispatcher.Pending() > 0 || _pendingScene || !_pendingStart.empty()) return 0;
  double soonest = std::min(_frameWantedAt - _time.realtimeSinceStartup(), _scheduler.SecondsUntilDue());
  if (!_delayedDestroys.empty()) {
    // Delayed destroys are kept in scaled time, so the wait is converted to real seconds: 1 second
    // left at a scale of 0.5 is 2 real seconds. At scale 0 the moment never comes, and they ask
    // for no frame.
    const double scale = _time.timeScale();
    for (auto& [h, at] : _delayedDestroys)
      if (h && scale > 0) soonest = std::min(soonest, (at - _time.time()) / scale);
  }
  for (auto& [id, fn] : _wakeSources) {
    // Once a frame is due now, the remaining sources are not asked, so a source must not rely on
    // being called.
    if (soonest <= 0) break;
    soonest = std::min(soonest, fn());
  }
  return std::max(0.0, soonest);
}

void Runtime::RunHooks(FramePhase phase) {
  // Hooks are copied first so that one may add or remove hooks while running. A hook removed
  // during the pass still runs in it; one added waits for the next pass of its phase.
  std::vector<std::function<void()>> fns;
  for (auto& h : _hooks)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& f : fns) Guarded(f, [] { return "frame hook"; });
}

// Queued as a handle, so a component destroyed before its start is simply skipped.
void Runtime::QueueStart(Component* c) { _pendingStart.push_back(c->handle()); }

void Runtime::RunStarts() {
  // Start may create components that need their own Start in this same pass.
  while (!_pendingStart.empty()) {
    // The batch is taken out because Start may queue more components while this one is walked.
    auto batch = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& h : batch) {
      Component* c = h.Get();
      if (c && c->isActiveAndEnabled()) c->RunStart();
      else if (c && !c->_started && !c->_destroyed) {
        // Still pending: it starts when next enabled (RunEnable queues it again).
      }
    }
  }
}

void Runtime::ListForUpdates(Component* c) {
  // A slot of -1 means not listed, so listing twice has no effect. The slot lets UnlistFromUpdates
  // find the entry without a search.
  if (c->_hasUpdate && c->_updateSlot < 0) {
    c->_updateSlot = static_cast<int32_t>(_updateList.size());
    _updateList.push_back(c);
  }
  if (c->_hasLateUpdate && c->_lateSlot < 0) {
    c->_lateSlot = static_cast<int32_t>(_lateUpdateList.size());
    _lateUpdateList.push_back(c);
  }
}

void Runtime::UnlistFromUpdates(Component* c) {
  // The entry is nulled rather than erased: erasing would shift later components under a walk in
  // progress, which would then skip one, and would leave their slots wrong. The gap is closed
  // before the next walk.
  if (c->_updateSlot >= 0) _updateList[static_cast<size_t>(c->_updateSlot)] = nullptr;
  if (c->_lateSlot >= 0) _lateUpdateList[static_cast<size_t>(c->_lateSlot)] = nullptr;
  c->_updateSlot = c->_lateSlot = -1;
  _updateListsStale = true;
}

namespace {
// Closes the gaps left by disabled and destroyed components, keeping the order of the rest.
void CompactUpdateList(std::vector<Component*>& list, int32_t Component::*slot) {
  // [A, null, B] becomes [A, B], and B's slot goes from 2 to 1. The member pointer selects which
  // of the two slots is rewritten, so one function serves both lists.
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->*slot = static_cast<int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
}
}  // namespace

void Runtime::RunUpdates(bool late) {
  if (_updateListsStale) {
    // Only between walks: a walk reads its list by index and never sees it shrink.
    CompactUpdateList(_updateList, &Component::_updateSlot);
    CompactUpdateList(_lateUpdateList, &Component::_lateSlot);
    _updateListsStale = false;
  }
  std::vector<Component*>& list = late ? _lateUpdateList : _updateList;
  // Components started during the walk are appended past `n` and wait for the next frame. A
  // listed component is started and enabled on an active object: disabling, hiding and
  // destroying unlist it.
  size_t n = list.size();
  constexpr size_t kAhead = 16;  // components lie scattered in memory; fetch the next ones early
  for (size_t i = 0; i < n; ++i) {
    // Entries may be null here; a prefetch of an invalid address does not fault.
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead], 1);
    // Fetched by index at each step, because a component listed during the walk may make the
    // vector reallocate, and one unlisted ahead of the walk reads as null.
    Component* c = list[i];
    if (!c) continue;
    if (late) c->RunLateUpdate();
    else c->RunUpdate();
  }
}

void Runtime::RunFrame() {
  _inFrame = true;
  _time.BeginFrame();
  // Cleared before any hook runs, so a RequestFrame made during this frame counts towards the next
  // one.
  _frameWantedAt = std::numeric_limits<double>::infinity();
  RunHooks(FramePhase::Input);
  // Posted actions run before RunStarts, so components they create can start and update in this
  // same frame.
  _dispatcher.Drain();
  RunHooks(FramePhase::Poll);
  RunStarts();
  RunUpdates(false);
  // Tasks that are due resume between the updates and the late updates, so late updates see what
  // they changed.
  _scheduler.ResumeDue();
  RunUpdates(true);
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Render);
  _scheduler.ResumeEndOfFrame();
  // Destroys asked for during the frame are carried out here, after rendering and the end-of-frame
  // tasks.
  ProcessDestroys();
  _input.EndFrame();
  _inFrame = false;
  // The scene changes only now, when no list is being walked and _inFrame is false, so the old
  // objects are not torn down under a running update.
  if (_pendingScene) {
    std::string name = std::move(*_pendingScene);
    _pendingScene.reset();
    LoadSceneNow(name);
  }
}

namespace {
// The file of a template path: in the scenes folder, else in the first template folder that has
// it; an empty path when none has.
std::filesystem::path TemplateFile(const std::filesystem::path& scenesDir,
                                   const std::vector<std::filesystem::path>& templateDirs, const std::string& path) {
  // Paths carry no extension: "ui/row" is looked up as ui/row.json. A file in the scenes folder
  // hides one of the same path in the template folders.
  if (std::filesystem::exists(scenesDir / (path + ".json"))) return scenesDir / (path + ".json");
  for (const auto& dir : templateDirs)
    if (std::filesystem::exists(dir / (path + ".json"))) return dir / (path + ".json");
  return {};
}
}  // namespace

namespace {
// The template paths that `d` instances anywhere inside it, once each, in the order met.
void CollectTemplates(const nlohmann::json& d, std::vector<std::string>& out) {
  if (d.is_object()) {
    if (SceneTemplate::IsInstance(d)) {
      const std::string& path = d["template"].get_ref<const std::string&>();
      if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    }
    // An instance is searched inside as well, since its own values may hold further instances.
    for (const auto& [key, value] : d.items())
      if (value.is_structured()) CollectTemplates(value, out);
  } else if (d.is_array()) {
    for (const auto& value : d) CollectTemplates(value, out);
  }
}

// Reads every template that `description` instances (and theirs) and `templates` lacks, the files
// of one level side by side on worker threads: parsing the scene files is a good part of the
// start-up, and the screens' files do not depend on one another.
void PreloadTemplates(const nlohmann::json& description, std::map<std::string, nlohmann::json>& templates,
                      const std::function<std::filesystem::path(const std::string&)>& fileOf) {
  std::vector<std::string> wanted;
  CollectTemplates(description, wanted);
  // One round per level: if the scene instances A and B, and A instances C, the first round reads
  // A and B, the second C. Templates already read are left out, so templates that refer to each
  // other do not loop here.
  while (!wanted.empty()) {
    std::vector<std::string> paths;
    std::vector<std::filesystem::path> files;
    for (auto& path : wanted)
      if (!templates.count(path)) {
        std::filesystem::path file = fileOf(path);
        if (file.empty()) continue;  // reported when it is built
        paths.push_back(std::move(path));
        files.push_back(std::move(file));
      }
    // Parsing is most of the reading; each worker takes the next file until none is left.
    std::vector<nlohmann::json> parsed(files.size());
    // The counter gives each index to one worker, so each result slot has a single writer and
    // needs no lock.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i = next++; i < files.size(); i = next++)
        parsed[i] = ReadBoundedJsonFile(files[i].string(), /*comments=*/true);
    };
    // The caller is one of the workers: 6 files on 8 cores make 4 workers, of which 3 are new
    // threads, and a single file starts none. hardware_concurrency may report 0, hence the lower
    // bound of 1.
    const std::size_t workers = std::min<std::size_t>({files.size(), 4, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The results are read only after every worker has been joined.
    for (auto& t : threads) t.join();
    wanted.clear();
    for (std::size_t i = 0; i < files.size(); ++i) {
      // A file that does not parse is left to LoadTemplate, which reports it.
      if (parsed[i].is_discarded() || !parsed[i].is_object()) continue;
      // Collected before the next line moves the parsed value away.
      CollectTemplates(parsed[i], wanted);
      templates[paths[i]] = std::move(parsed[i]);
    }
  }
}
}  // namespace

std::optional<nlohmann::json> Runtime::ReadJson(const std::filesystem::path& file) const {
  // A missing file gives nullopt without a log line, leaving the message to the caller; invalid
  // JSON is logged here.
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  auto j = ReadBoundedJsonFile(file.string(), /*comments=*/true);
  if (j.is_discarded()) {
    Log::Error("scene file is not valid JSON: " + file.string());
    return std::nullopt;
  }
  return j;
}

bool Runtime::LoadScene(const std::string& name) {
  if (!std::filesystem::exists(_scenesDir / (name + ".json"))) {
    Log::Error("scene not found: " + name);
    return false;
  }
  if (_inFrame) {
    // Within a frame, true means only that the load is queued; if it fails later, that shows only
    // in the log. A second request in the same frame replaces the first.
    _pendingScene = name;
    return true;
  }
  return LoadSceneNow(name);
}

Scene& Runtime::CreateEmptyScene(const std::string& name, int buildIndex) {
  DeferScope defer(*this);
  if (_active) {
    // Taken out of _active first, so FindObject called from an OnDestroy no longer searches the
    // scene that is ending. Objects in the persistent scene are not touched.
    auto old = std::move(_active);
    for (auto& r : old->roots()) r->_destroyed = false;
    // A separate list, because FinishDestroy removes each root from the one it came from.
    std::vector<Object*> roots;
    for (auto& r : old->roots()) roots.push_back(r.get());
    for (Object* r : roots) FinishDestroy(r);
  }
  _active = std::make_unique<Scene>(*this, name, buildIndex);
  return *_active;
}

bool Runtime::LoadSceneNow(const std::string& name) {
  // Read and checked before the old scene is ended, so a missing or invalid file leaves the
  // current scene running.
  auto file = ReadJson(_scenesDir / (name + ".json"));
  if (!file || !file->is_object()) {
    Log::Error("scene not loaded: " + name);
    return false;
  }
  int buildIndex = ReadInt(*file, "buildIndex", 0);
  PreloadTemplates(*file, _templates,
                   [this](const std::string& path) { return TemplateFile(_scenesDir, _templateDirs, path); });
  DeferScope defer(*this);
  Scene& scene = CreateEmptyScene(ReadString(*file, "name", name), buildIndex);
  std::vector<Object*> roots;
  // While this count is above zero, Attach does not wake components. All objects of the scene
  // therefore exist before the first Awake, which may look up any of them.
  ++_building;
  if (auto it = file->find("objects"); it != file->end() && it->is_array())
    for (auto& d : *it)
      if (Object* o = Build(d, nullptr, &scene)) roots.push_back(o);
  --_building;
  for (Object* r : roots) Activate(r);
  if (onSceneLoaded) Guarded([&] { onSceneLoaded(scene); }, [] { return "scene-loaded handler"; });
  // Copied so that a handler may add or remove handlers while it runs.
  auto handlers = sceneLoadedHandlers;
  for (auto& h : handlers) Guarded([&] { h(scene); }, [] { return "scene-loaded handler"; });
  return true;
}

void Runtime::Activate(Object* root) {
  // A hidden root is left unwoken; its components get Awake when it is first shown.
  if (root->activeInHierarchy()) root->PropagateActivation(true);
}

const nlohmann::json* Runtime::LoadTemplate(const std::string& path) {
  auto it = _templates.find(path);
  // The address stays valid while further templates are added, since map nodes do not move. Build
  // relies on this when it builds straight from a template that loads others.
  if (it != _templates.end()) return &it->second;
  const std::filesystem::path file = TemplateFile(_scenesDir, _templateDirs, path);
  std::optional<nlohmann::json> j = file.empty() ? std::nullopt : ReadJson(file);
  if (!j) {
    // A failure is not remembered, so the next request tries the file again.
    Log::Error("template not found: " + path);
    return nullptr;
  }
  return &(_templates[path] = std::move(*j));
}

namespace {
void ReadRect(const nlohmann::json& r, RectTransform& rt) {
  if (!r.is_object()) return;
  // The current value is each key's default, so a key left out changes nothing.
  rt.anchorMin = ReadVec2(r, "anchorMin", rt.anchorMin);
  rt.anchorMax = ReadVec2(r, "anchorMax", rt.anchorMax);
  rt.pivot = ReadVec2(r, "pivot", rt.pivot);
  rt.anchoredPosition = ReadVec2(r, "anchoredPosition", rt.anchoredPosition);
  rt.sizeDelta = ReadVec2(r, "sizeDelta", rt.sizeDelta);
  rt.localScale = ReadVec2(r, "scale", rt.localScale);
  rt.rotation = ReadFloat(r, "rotation", rt.rotation);
  // "stretch" fills the parent, shorthand for anchors (0,0)-(1,1) with no offsets.
  if (ReadBool(r, "stretch", false)) {
    // Applied last, so "stretch" overrides anchors, size and position given beside it; pivot,
    // scale and rotation are kept.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
  }
}
}  // namespace

Object* Runtime::Build(const nlohmann::json& d, Object* parent, Scene* scene) {
  if (!d.is_object()) return nullptr;
  if (SceneTemplate::IsInstance(d)) {
    // An instance of nothing but its template is built from the template as read, not a copy.
    if (d.size() == 1) {
      const nlohmann::json* tpl = LoadTemplate(d["template"].get_ref<const std::string&>());
      if (!tpl || !tpl->is_object()) return nullptr;
      // A template that is itself an instance falls through to Resolve instead.
      if (!SceneTemplate::IsInstance(*tpl)) return Build(*tpl, parent, scene);
    }
    auto resolved = SceneTemplate::Resolve(d, [this](const std::string& path) { return LoadTemplate(path); });
    return resolved ? Build(*resolved, parent, scene) : nullptr;
  }
  std::string name = ReadString(d, "name", "Object");
  Object* o = parent ? parent->CreateChild(name) : scene->CreateRoot(name);
  o->_activeSelf = ReadBool(d, "active", true);
  // Needed because creation assumed an active object. The children built below copy this flag, so
  // it must be right before they are made.
  o->RefreshActiveInHierarchy();
  o->SetTag(ReadString(d, "tag", o->tag()));
  if (d.contains("rect")) ReadRect(d["rect"], o->rect());
  if (auto cs = d.find("components"); cs != d.end() && cs->is_array()) {
    for (auto& cd : *cs) {
      std::string type = ReadString(cd, "type");
      auto c = _registry.Create(type);
      if (!c) {
        Log::Error("unknown component type \"" + type + "\" on " + o->Path());
        continue;
      }
      // Set before attaching, so a component described as disabled is not enabled on activation.
      c->_enabled = ReadBool(cd, "enabled", c->_enabled);
      Component* raw = o->AddComponent(std::move(c));
      // Loading comes after attaching, so the component already has its object, and before Awake.
      // The children in the description do not exist yet at this point.
      raw->Load(cd);
    }
  }
  if (auto ch = d.find("children"); ch != d.end() && ch->is_array())
    for (auto& cd : *ch) Build(cd, o, scene);
  return o;
}

Object* Runtime::Instantiate(const nlohmann::json& description, Object* parent) {
  Scene* scene = parent ? nullptr : _active.get();
  // Without a parent or an active scene, an empty scene is made to hold the new root.
  if (!parent && !scene) scene = &CreateEmptyScene("Untitled", 0);
  DeferScope defer(*this);
  ++_building;
  Object* o = Build(description, parent, scene);
  --_building;
  // Waking starts only once the whole subtree is built; under a hidden parent it waits until that
  // is shown.
  if (o) Activate(o);
  return o;
}

Object* Runtime::InstantiateTemplate(const std::string& path, Object* parent) {
  const nlohmann::json* tpl = LoadTemplate(path);
  return tpl ? Instantiate(*tpl, parent) : nullptr;
}

void Runtime::Destroy(Object* object, double delaySeconds) {
  if (!object || object->_destroyed) return;
  if (delaySeconds > 0) {
    // The delay runs in scaled time, so it stretches when time is slowed and stands still at scale
    // 0.
    _delayedDestroys.push_back({object->handle(), _time.time() + delaySeconds});
    return;
  }
  _destroyQueue.push_back(object->handle());
  // Outside a frame and with no deferral open the destroy happens at once, so the pointer may be
  // dead when this returns. Otherwise it waits in the queue.
  if (!_inFrame && _deferDepth == 0) ProcessDestroys();
}

void Runtime::DestroyComponent(Component* component) {
  if (!component) return;
  _componentDestroyQueue.push_back(component->handle());
  if (!_inFrame && _deferDepth == 0) ProcessDestroys();
}

void Runtime::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // The whole tree moves, since only a root can belong to a scene. Its activity does not change,
  // so no callbacks run.
  Object* root = object;
  while (root->_parent) root = root->_parent;
  if (root->_scene == _persistent.get()) return;
  std::unique_ptr<Object> self;
  root->DetachFromParent(self);
  if (!self) return;
  root->_scene = _persistent.get();
  root->_dontDestroyOnLoad = true;
  _persistent->_roots.push_back(std::move(self));
}

void Runtime::ProcessDestroys() {
  auto now = _time.time();
  for (auto& [h, at] : _delayedDestroys)
    if (h && at <= now) _destroyQueue.push_back(h);
  // Drops the entries just queued along with those whose object is already gone.
  std::erase_if(_delayedDestroys, [now](auto& p) { return !p.first || p.second <= now; });

  // OnDestroy may ask for more destroys; they join this pass.
  ++_deferDepth;
  // The raised depth makes Destroy and DestroyComponent only queue, so a call from OnDestroy does
  // not re-enter this loop but is picked up by its next round. Each round takes components before
  // objects.
  while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
    auto components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      // Empty when an earlier entry already removed the component, so asking twice does no harm.
      if (!c) continue;
      c->RunDestroy();
      auto& list = c->_object->_components;
      // This deletes the component, so `c` must not be used afterwards.
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& h : objects)
      if (Object* o = h.Get(); o && !o->_destroyed) FinishDestroy(o);
  }
  --_deferDepth;
}

void Runtime::FinishDestroy(Object* object) {
  // Children first, so OnDestroy of a parent still finds nothing half-alive below it.
  std::function<void(Object*)> end = [&](Object* o) {
    // The tree is still attached while the callbacks run, so they can reach parents and siblings.
    // The loops go by index because a callback may add to these lists.
    for (size_t i = 0; i < o->_children.size(); ++i) end(o->_children[i].get());
    for (size_t i = 0; i < o->_components.size(); ++i) o->_components[i]->RunDestroy();
    o->_destroyed = true;
    o->_activeInHierarchy = false;
  };
  end(object);
  // Takes ownership from the parent or scene; the object and its subtree are deleted when this
  // goes out of scope, and their handles then read as empty.
  std::unique_ptr<Object> self;
  object->DetachFromParent(self);
}

Object* Runtime::FindObject(std::string_view nameOrPath) const {
  auto roots = [&](auto&& fn) -> Object* {
    // The persistent scene is searched first, so its objects win over those of the same name in
    // the active scene.
    for (Scene* s : {_persistent.get(), _active.get()}) {
      if (!s) continue;
      for (auto& r : s->roots())
        if (Object* o = fn(r.get())) return o;
    }
    return nullptr;
  };
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    // "/Menu/Panel/Title" becomes the root "Menu" and the rest "Panel/Title". Without a slash
    // inside, as in "/Menu", the rest is empty and the root itself is the result.
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return roots([&](Object* r) -> Object* {
      if (r->destroyed() || r->name() != first) return nullptr;
      Object* o = rest.empty() ? r : r->Find(rest);
      // A match that is hidden counts as none, and the search goes on with the next root of that
      // name.
      return o && o->activeInHierarchy() ? o : nullptr;
    });
  }
  std::function<Object*(Object*)> search = [&](Object* o) -> Object* {
    // A hidden object closes off its whole branch, so a plain name finds only objects shown all
    // the way up.
    if (!o->activeSelf() || o->destroyed()) return nullptr;
    if (o->name() == nameOrPath) return o;
    for (auto& ch : o->children())
      if (Object* f = search(ch.get())) return f;
    return nullptr;
  };
  return roots(search);
}

void Runtime::ForEachObject(const std::function<void(Object&)>& fn, bool includeInactive) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    if (o.destroyed() || (!includeInactive && !o.activeSelf())) return;
    fn(o);
    // By index, because `fn` may add children; those appended to this object are visited too.
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
  };
  for (Scene* s : {_persistent.get(), _active.get()})
    if (s)
      for (size_t i = 0; i < s->roots().size(); ++i) walk(*s->roots()[i]);
}

}  // namespace varko
