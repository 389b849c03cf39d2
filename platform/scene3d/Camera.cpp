#include "platform/scene3d/Camera.h"

#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

Camera* Camera::FindWithTag(Runtime& runtime, const std::string& tag) {
  Camera* found = nullptr;
  runtime.ForEachObject(
      [&](Object& o) {
        if (!found && o.tag() == tag && o.activeInHierarchy())
          if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
      },
      false);
  return found;
}

void Camera::Load(const SceneValues& v) {
  auto it = v.find("fieldOfView");
  if (it == v.end()) return;
  if (it->is_number()) SetFieldOfView(it->get<float>());
  else Log::Warning("scene value fieldOfView is not a number");
}

void Camera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees) && degrees > 0 && degrees <= 179) _fov = degrees;
}

void Skybox::Load(const SceneValues& v) {
  auto it = v.find("material");
  if (it == v.end()) return;
  if (it->is_string()) material = MaterialLibrary::Of(runtime()).Get(it->get<std::string>());
  else Log::Warning("scene value material is not a name");
}

}  // namespace varko
