#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/ContractRegistry.h"
#include "core/app/SettingsManager.h"
#include "platform/config/Config.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"

namespace varko {

class AppManager;
class Component;
class Runtime;

enum class Plataform { Standalone = 0, Mobile = 1 };

// Platform services the program hands to the application at start-up.
struct AppServices {
  platform::net::HttpClient* http = nullptr;
};

// The application's process-wide state: configuration, services, storage roots, start-up steps,
// contracts and the flags that outlive a scene. The program (AppHost) owns one per runtime and
// attaches it to the runtime, so two runtimes in one process share nothing.
struct AppContext {
  using StartupStep = std::function<void(AppManager&)>;

  Config config;
  AppServices services;
  std::string persistentRoot;  // the persistent data folder
  std::string temporaryRoot;   // the temporary cache folder

  // The application object of this runtime, once it has started.
  Handle<Component> instance;
  bool appWasInit = false;
  std::string wrapperURL;
  // The image host of the picture addresses (the configuration's "imageHost").
  std::string imageHost;
  Plataform currentPlataform = Plataform::Standalone;
  bool firstTimeInScene = true;

  // Start-up steps by manager type name, run in the order of AppManager::StartupOrder().
  std::map<std::string, StartupStep> startupSteps;
  ContractRegistry contracts;

  // Releasers of memory (texture caches) and how often memory was released.
  std::vector<std::function<void()>> memoryCleaners;
  int cleanMemoryCount = 0;

  SettingsManager::SettingsStruct settings;

  // Observers of every screen switch (the program's --print-screens, tests).
  Event<const std::string&> screenSwitched;
  // Puts the current screen's canvas back to its standard layout when a detour ends; set by
  // the canvas fixer of the UI kit.
  std::function<void()> restoreStandardCanvas;

  // The context attached to the runtime; a runtime built without one gets an empty one.
  static AppContext& Of(Runtime& runtime);
  static void Attach(Runtime& runtime, std::shared_ptr<AppContext> context);
};

class ComponentRegistry;

// What one area's module registers into when the program puts the app together: its component
// types, its start-up steps (where it provides its contracts) and the contracts it requires.
struct ModuleRegistration {
  ComponentRegistry& components;
  AppContext& app;

  void StartupStep(const std::string& managerType, AppContext::StartupStep step) {
    app.startupSteps[managerType] = std::move(step);
  }
  template <class C>
  void Require() {
    app.contracts.Require<C>();
  }
};

}  // namespace varko
