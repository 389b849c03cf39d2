#include "capture/Camera360Manager.h"

#include "core/app/AppManager.h"

namespace varko {

void Camera360Manager::Init() {}

}  // namespace varko
