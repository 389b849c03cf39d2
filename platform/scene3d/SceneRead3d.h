#pragma once

#include "platform/runtime/Component.h"
#include "platform/scene3d/Vector3.h"

namespace varko {

// A vector written in a scene as [x, y, z]; a missing or mistyped value keeps the fallback.
Vector3 ReadVector3(const SceneValues& v, const char* key, Vector3 fallback);

}  // namespace varko
