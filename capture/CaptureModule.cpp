/*
 * Registers the capture area's component types and adds two start-up steps. Each step initialises
 * its manager and then publishes a service by type: the photo check for the camera screen, and the
 * CaptureContract through which the app opens the camera screens. The type names here are the keys
 * under which the components are registered.
 */
#include "capture/CaptureModule.h"

#include "capture/ARManager.h"
#include "capture/Camera360Manager.h"
#include "capture/NativeCameraController.h"
#include "capture/NativeCameraView.h"
#include "capture/PanoramicInteriorCapture.h"
#include "capture/QrReaderController.h"
#include "capture/QrReaderView.h"
#include "capture/ar/ARGeneratePlaneVisualizer.h"
#include "capture/ar/ARSystem.h"
#include "capture/ar/ARSystemView.h"
#include "core/app/AppManager.h"
#include "platform/ar/ARComponents.h"
#include "platform/scene3d/SkyboxImage.h"

namespace varko {

void RegisterCaptureModule(ModuleRegistration& module) {
  module.components.Register<ARManager>(ARManager::kTypeName);
  module.components.Register<Camera360Manager>(Camera360Manager::kTypeName);
  module.components.Register<NativeCameraView>("NativeCameraView");
  module.components.Register<NativeCameraController>("NativeCameraController");
  module.components.Register<QrReaderView>("QrReaderView");
  module.components.Register<QrReaderController>("QrReaderController");
  module.components.Register<ARSystem>("ARSystem");
  module.components.Register<ARSystemView>("ARSystemView");
  module.components.Register<ARGeneratePlaneVisualizer>("ARGeneratePlaneVisualizer");
  RegisterScene3dComponents(module.components);
  ar::RegisterArComponents(module.components);
  module.StartupStep(ARManager::kTypeName, [](AppManager& a) {
    auto* manager = a.Manager<ARManager>();
    manager->Init();
    // The camera screen looks the keeper up under this type, and takes a studio set without the
    // check when it finds none.
    a.Provide<CheckPhotoSystemKeeper>(manager->checkPhotoSystem);
  });
  module.StartupStep(Camera360Manager::kTypeName, [](AppManager& a) {
    auto* camera = a.Manager<Camera360Manager>();
    camera->Init();
    auto* screens = camera->GetComponent<PanoramicInteriorCapture>();
    // A component already on the object is reused. It has to share the camera's object, because it
    // reaches the camera with GetComponent.
    if (!screens) screens = camera->AddComponent<PanoramicInteriorCapture>();
    a.Provide<CaptureContract>(*screens);
  });
}

}  // namespace varko
