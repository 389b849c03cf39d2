#include "main/AppHost.h"

#include <limits>

#include <cstdlib>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/storage/AtomicFile.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/WidgetComponents.h"
#include "main/Modules.h"
#include "platform/camera/SimulatedCamera.h"
#include "platform/deeplink/DeepLinkClient.h"
#include "platform/push/PushClient.h"
#include "platform/runtime/Log.h"

namespace varko {

std::filesystem::path AppHost::SourceDir() { return VARKO_SOURCE_DIR; }

namespace {
std::filesystem::path FromEnv(const char* var, const char* fallbackUnderHome) {
  if (const char* v = std::getenv(var); v && *v) return v;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / fallbackUnderHome;
}
}  // namespace

std::filesystem::path AppHost::DefaultPersistentRoot() {
  return FromEnv("XDG_DATA_HOME", ".local/share") / "varko-app";
}
std::filesystem::path AppHost::DefaultTemporaryRoot() { return FromEnv("XDG_CACHE_HOME", ".cache") / "varko-app"; }

AppHost::AppHost(AppHostSettings settings, DeviceServices& device) : _settings(std::move(settings)) {
  if (!_settings.clock) _settings.clock = std::make_shared<WallClock>();
  if (_settings.scenesDir.empty()) _settings.scenesDir = SourceDir() / "scenes";
  if (_settings.persistentRoot.empty()) _settings.persistentRoot = DefaultPersistentRoot();
  if (_settings.temporaryRoot.empty()) _settings.temporaryRoot = DefaultTemporaryRoot();
  Quillon::AtomicFile::CreateFolders(_settings.persistentRoot);
  Quillon::AtomicFile::CreateFolders(_settings.temporaryRoot);

  // The CA file of the configuration; a relative path is taken from the repository. Every part
  // reads this one resolved configuration.
  std::filesystem::path ca = _settings.config.GetString("tls.caFile");
  if (!ca.empty() && ca.is_relative()) _settings.config.Set("tls.caFile", (SourceDir() / ca).string());
  if (std::optional<std::string> plain = _settings.config.FirstPlainAddress()) {
    _configError = "configuration refused: \"" + *plain + "\" is not an https address (only https is opened)";
  }
  _context = std::make_shared<AppContext>();
  _context->config = _settings.config;
  _context->persistentRoot = _settings.persistentRoot.string();
  _context->temporaryRoot = _settings.temporaryRoot.string();
  _context->imageHost = _settings.config.GetString("imageHost");
  _http = std::make_unique<platform::net::HttpClient>(
      platform::net::HttpClientConfig{_settings.config.GetString("tls.caFile"),
                                      _settings.config.SphericalCameraOrigin().value_or("")});
  _context->services.http = _http.get();
  _runtime = std::make_unique<Runtime>(_settings.clock, device, _settings.scenesDir);
  AppContext::Attach(*_runtime, _context);
  _runtime->AddTemplateDirectory(SourceDir() / "scenes");
  _runtime->AddFrameHook(FramePhase::Poll, [http = _http.get()] { http->Poll(); });
  // Transfers are moved along by the frames' polls: frames go on while any is in flight.
  _runtime->AddWakeSource([http = _http.get()] {
    return http->InFlight() > 0 ? 0.0 : std::numeric_limits<double>::infinity();
  });
  // This machine has no camera: still pictures and the preview come from a folder of pictures
  // (a relative folder is taken from the repository; none: drawn pictures).
  std::filesystem::path pictures = _settings.config.GetString("camera.pictureFolder");
  if (!pictures.empty() && pictures.is_relative()) pictures = SourceDir() / pictures;
  camera::CameraService::Install(*_runtime, std::make_shared<camera::SimulatedCamera>(
                                                pictures, _settings.temporaryRoot / "camera-shots"));
  // The push client: started by the notification manager; its messages arrive on the main thread.
  platform::push::PushClientSettings push;
  push.serviceUrl = _settings.config.GetString("push.serviceUrl");
  push.deviceId = device.deviceInfo().uniqueId;
  push.caFile = _settings.config.GetString("tls.caFile");
  push.stallSeconds = static_cast<long>(_settings.config.GetNumber("push.stallSeconds", 45));
  auto notifier = _settings.desktopNotifications
                      ? platform::push::MakeLibnotifyNotifier(_settings.config.GetString("appIdentifier", "varko-app"))
                      : std::unique_ptr<platform::push::DesktopNotifier>(new platform::push::NoDesktopNotifier());
  _push = &_runtime->SetService(
      std::make_shared<platform::push::PushClient>(push, _runtime->dispatcher(), std::move(notifier)));
  _runtime->AddFrameHook(FramePhase::Poll, [client = _push] { client->Poll(); });
  // Clicks on open desktop notifications arrive over D-Bus: frames look for them now and then.
  _runtime->AddWakeSource([client = _push] {
    return client->notifier() && client->notifier()->HasOpen() ? 0.25 : std::numeric_limits<double>::infinity();
  });
  device.OnApplicationPause([client = _push](bool paused) { client->SetInBackground(paused); });
  _push->SetBringToFront([&device] { device.BringToFront(); });
  platform::deeplink::DeepLinkSettings links;
  links.serviceUrl = _settings.config.GetString("links.serviceUrl");
  links.scheme = _settings.config.GetString("links.scheme", "varko");
  _links = &_runtime->SetService(std::make_shared<platform::deeplink::DeepLinkClient>(links, *_http));
  ModuleRegistration modules{_runtime->registry(), *_context};
  RegisterAllModules(modules);
  InstallWidgets(*_runtime);
}

AppHost::~AppHost() {
  _runtime.reset();
  _context->services = {};
  _http.reset();
}

bool AppHost::Start(const std::string& scene) {
  if (!_configError.empty()) {
    Log::Error(_configError);
    return false;
  }
  if (!_runtime->LoadSceneNow(scene)) return false;
  // A first scene whose application object stopped its start-up did not start the app.
  AppManager* app = AppManager::GetInstance(*_runtime);
  return !app || !app->startupStopped();
}

InterfaceManager* AppHost::navigator() const {
  AppManager* app = AppManager::GetInstance(*_runtime);
  return app ? app->GetInterfaceManager() : nullptr;
}

}  // namespace varko
