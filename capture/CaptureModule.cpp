#include "capture/CaptureModule.h"

#include "capture/ARManager.h"
#include "capture/Camera360Manager.h"
#include "core/app/AppManager.h"

namespace varko {

void RegisterCaptureModule(ComponentRegistry& registry) {
  registry.Register<ARManager>("ARManager");
  registry.Register<Camera360Manager>("Camera360Manager");
  AppManager::RegisterStartupStep("ARManager", [](AppManager& a) { a.GetARManager()->Init(); });
  AppManager::RegisterStartupStep("Camera360Manager", [](AppManager& a) { a.GetCamera360Manager()->Init(); });
}

}  // namespace varko
