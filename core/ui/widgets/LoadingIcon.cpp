#include "core/ui/widgets/LoadingIcon.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void LoadingIcon::Load(const SceneValues& v) { rotateSpeed = ReadFloat(v, "rotateSpeed", rotateSpeed); }

void LoadingIcon::Update() {
  float& r = object().rect().rotation;
  r = std::fmod(r + rotateSpeed * static_cast<float>(runtime().time().deltaTime()), 360.0f);
}

}  // namespace varko
