#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/config/Config.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"

namespace platform::push {
class PushClient;
}
namespace platform::deeplink {
class DeepLinkClient;
}

namespace varko {

class InterfaceManager;
struct AppContext;

struct AppHostSettings {
  std::filesystem::path scenesDir;
  std::filesystem::path persistentRoot;
  std::filesystem::path temporaryRoot;
  std::shared_ptr<Clock> clock;
  Config config;
  // Push messages that arrive in the background are shown on the desktop (libnotify); without it
  // (headless runs, tests) they are logged.
  bool desktopNotifications = false;
};

// Puts the application together: configuration, runtime, every area's components, storage
// roots and the first scene. It owns the AppContext that holds the app's process-wide state.
// The program and the test harness both start the app through it.
class AppHost {
 public:
  AppHost(AppHostSettings settings, DeviceServices& device);
  ~AppHost();

  // Loads the scene (the first scene is "Main"); its application object runs start-up. False, with
  // a log line, for a configuration that names a plain-HTTP address.
  bool Start(const std::string& scene = "Main");
  // Why the configuration was refused; empty when it was taken.
  const std::string& configurationError() const { return _configError; }
  Runtime& runtime() { return *_runtime; }
  InterfaceManager* navigator() const;
  platform::net::HttpClient& http() { return *_http; }
  const AppHostSettings& settings() const { return _settings; }
  // The application's process-wide state for this runtime.
  AppContext& context() { return *_context; }
  // The push client and the deep-link client of this run (runtime services as well).
  platform::push::PushClient& push() { return *_push; }
  platform::deeplink::DeepLinkClient& links() { return *_links; }

  // The directory the repository's relative paths (scenes, assets, CA file) are taken from.
  static std::filesystem::path SourceDir();
  static std::filesystem::path DefaultPersistentRoot();
  static std::filesystem::path DefaultTemporaryRoot();

 private:
  AppHostSettings _settings;
  std::shared_ptr<AppContext> _context;
  std::string _configError;
  std::unique_ptr<platform::net::HttpClient> _http;
  std::unique_ptr<Runtime> _runtime;
  platform::push::PushClient* _push = nullptr;
  platform::deeplink::DeepLinkClient* _links = nullptr;
};

}  // namespace varko
