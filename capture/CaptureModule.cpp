#include "capture/CaptureModule.h"

#include "capture/ARManager.h"
#include "capture/Camera360Manager.h"
#include "core/app/AppManager.h"

namespace varko {

void RegisterCaptureModule(ModuleRegistration& module) {
  module.components.Register<ARManager>(ARManager::kTypeName);
  module.components.Register<Camera360Manager>(Camera360Manager::kTypeName);
  module.StartupStep(ARManager::kTypeName, [](AppManager& a) {
    auto* manager = a.Manager<ARManager>();
    manager->Init();
    a.Provide<CheckPhotoSystemKeeper>(manager->checkPhotoSystem);
  });
  module.StartupStep(Camera360Manager::kTypeName, [](AppManager& a) { a.Manager<Camera360Manager>()->Init(); });
}

}  // namespace varko
