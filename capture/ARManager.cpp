#include "capture/ARManager.h"

#include "core/app/AppManager.h"

namespace varko {

void ARManager::Init() {
  if (AppManager* app = AppManager::GetInstance(runtime())) checkPhotoSystem.SetFileManager(app->GetFileManager());
  StartCoroutine(CheckAvailability());
}

Task ARManager::CheckAvailability() {
  // This platform has no AR framework: the check answers "unsupported" on the next frame.
  co_await NextFrame();
  arCompatibility = {false, false};
}

}  // namespace varko
