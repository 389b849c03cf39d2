#include "capture/Camera360Manager.h"

#include "core/app/AppManager.h"

namespace varko {

VARKO_DEFINE_MANAGER_GETTER(Camera360Manager)

void Camera360Manager::Init() {}

}  // namespace varko
