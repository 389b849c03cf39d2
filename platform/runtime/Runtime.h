#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/Device.h"
#include "platform/runtime/Dispatcher.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Time.h"

namespace varko {

class Component;
class Object;
class Scene;

// The phases of one frame that platform services hook into, in frame order.
enum class FramePhase { Input, Poll, Layout, Render };

// Creates components by their type name, for scene files.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  void Register(const std::string& typeName) {
    _factories[typeName] = [] {
      auto* c = new T();
      T::template DescribeType<T>(*c);
      return std::unique_ptr<Component>(c);
    };
  }
  std::unique_ptr<Component> Create(const std::string& typeName) const;
  bool Has(const std::string& typeName) const { return _factories.count(typeName) != 0; }

 private:
  std::map<std::string, Factory> _factories;
};

// The application runtime: scenes of objects, the frame loop, time, tasks, the main-thread
// dispatcher and the device services it was given.
class Runtime {
 public:
  Runtime(std::shared_ptr<Clock> clock, DeviceServices& device, std::filesystem::path scenesDir);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Time& time() { return _time; }
  Scheduler& scheduler() { return _scheduler; }
  Dispatcher& dispatcher() { return _dispatcher; }
  Input& input() { return _input; }
  DeviceServices& device() { return _device; }
  ComponentRegistry& registry() { return _registry; }

  // One frame: input, dispatcher, HTTP completions, Update, tasks, LateUpdate, layout, render,
  // end-of-frame waits, deferred destroys, then a requested scene load.
  void RunFrame();
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // Frames on demand, for a loop that idles: a frame is due when something asked for one (input,
  // an animation, a timer), a task waits for a frame or a predicate, a timed wait ends or an
  // action was posted. RequestFrame asks for a frame within `seconds` (0: the next one); what a
  // frame asks for lasts until the next frame begins, so an animation asks again every frame.
  void RequestFrame(double withinSeconds = 0);
  // Something the idle loop asks too: seconds until it needs a frame (infinity: never).
  int AddWakeSource(std::function<double()> secondsUntilFrame);
  void RemoveWakeSource(int id);
  // Seconds of real time until the next frame is due: 0 now, infinity when only an outside
  // event (input, a posted action) can make one due.
  double SecondsUntilFrame() const;

  // Scenes. LoadScene replaces the active scene at the end of the current frame (at once when
  // no frame is running); objects kept across loads survive.
  bool LoadScene(const std::string& name);
  bool LoadSceneNow(const std::string& name);
  Scene* activeScene() const { return _active.get(); }
  Scene& persistentScene() { return *_persistent; }
  std::function<void(Scene&)> onSceneLoaded;  // after Awake/OnEnable of the new objects
  std::vector<std::function<void(Scene&)>> sceneLoadedHandlers;
  // An empty scene to build into by code (tests).
  Scene& CreateEmptyScene(const std::string& name, int buildIndex);

  // Templates ("UI/ConfirmPopUp") from the scenes folder, parsed once.
  const nlohmann::json* LoadTemplate(const std::string& path);
  // Further folders searched for templates after the scenes folder.
  void AddTemplateDirectory(std::filesystem::path dir) { _templateDirs.push_back(std::move(dir)); }
  // Builds objects from a template or scene-object description under `parent`.
  Object* Instantiate(const nlohmann::json& description, Object* parent);
  Object* InstantiateTemplate(const std::string& path, Object* parent);

  // Ends an object (with its children and components) at the end of the frame, or later.
  void Destroy(Object* object, double delaySeconds = 0);
  void DestroyComponent(Component* component);
  void DontDestroyOnLoad(Object* object);

  // The first active object with this name (or at this root-based path) in the loaded scenes.
  Object* FindObject(std::string_view nameOrPath) const;
  // Every live object, depth first: persistent scene first, then the active one.
  void ForEachObject(const std::function<void(Object&)>& fn, bool includeInactive = true) const;

  // Services that platform layers attach to this runtime (the UI system, for one), one per type.
  // They outlive every object, so components may still reach them in OnDestroy.
  template <class T>
  T* GetService() const {
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T& SetService(std::shared_ptr<T> service) {
    T& ref = *service;
    _services[std::type_index(typeid(T))] = std::move(service);
    return ref;
  }

  int64_t NextInstanceId() { return _nextInstanceId++; }
  bool building() const { return _building > 0; }
  void QueueStart(Component* c);
  bool inFrame() const { return _inFrame; }

 private:
  friend class Object;
  friend class Component;
  // Destroys requested while the runtime builds, wakes, enables or messages objects outside a
  // frame wait until the outermost such step is over, so nothing is freed while in use.
  struct DeferScope {
    explicit DeferScope(Runtime& rt) : rt(rt) { ++rt._deferDepth; }
    ~DeferScope() {
      if (--rt._deferDepth == 0 && !rt._inFrame) rt.ProcessDestroys();
    }
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;
    Runtime& rt;
  };
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  void RunHooks(FramePhase phase);
  void RunStarts();
  // The update lists: started, enabled components whose type has an Update / LateUpdate, in
  // the order they started or were last re-enabled (a scene starts in tree order). Disabling or
  // destroying leaves a gap, closed before the next walk.
  void ListForUpdates(Component* c);
  void UnlistFromUpdates(Component* c);
  void RunUpdates(bool late);
  void TearDown();
  void ProcessDestroys();
  void FinishDestroy(Object* object);
  Object* Build(const nlohmann::json& d, Object* parent, Scene* scene);
  void Activate(Object* root);
  std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) const;

  Time _time;
  Scheduler _scheduler;
  Dispatcher _dispatcher;
  Input _input;
  DeviceServices& _device;
  ComponentRegistry _registry;
  std::filesystem::path _scenesDir;
  std::vector<std::filesystem::path> _templateDirs;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  std::map<std::string, nlohmann::json> _templates;
  std::vector<Hook> _hooks;
  int _nextHookId = 1;
  std::vector<std::pair<int, std::function<double()>>> _wakeSources;
  double _frameWantedAt = 0;  // real time; the first frame is always due
  std::vector<Handle<Component>> _pendingStart;
  std::vector<std::pair<Handle<Object>, double>> _delayedDestroys;
  std::vector<Handle<Object>> _destroyQueue;
  std::vector<Handle<Component>> _componentDestroyQueue;
  std::optional<std::string> _pendingScene;
  int64_t _nextInstanceId = 1;
  int _building = 0;
  int _deferDepth = 0;
  bool _inFrame = false;
  std::vector<Component*> _updateList;
  std::vector<Component*> _lateUpdateList;
  bool _updateListsStale = false;
  std::map<std::type_index, std::shared_ptr<void>> _services;
};

}  // namespace varko
