/*
 * Maps between viewport points and world space and reads the scene values of cameras and
 * sky-boxes. ViewportPointToRay and WorldToViewportPoint rely on the same half-height and aspect,
 * so a change to one needs the same change in the other.
 */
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

Ray Camera::ViewportPointToRay(float vx, float vy) {
  Transform3D& t = transform();
  // Half the view's height at depth 1: a field of view of 60 degrees gives tan(30°), about 0.577.
  const float h = std::tan(_fov * 3.14159265f / 360.0f);
  Vector3 local{(vx * 2 - 1) * h * aspect, (vy * 2 - 1) * h, 1};
  return {t.position(), (t.rotation() * local).Normalized()};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) {
  Transform3D& t = transform();
  Vector3 local = t.rotation().Inverse() * (world - t.position());
  const float h = std::tan(_fov * 3.14159265f / 360.0f);
  // At almost zero depth the division below would blow up, so the viewport centre is returned with
  // the depth.
  if (std::fabs(local.z) < 1e-9f) return {0.5f, 0.5f, local.z};
  return {(local.x / (local.z * h * aspect) + 1) / 2, (local.y / (local.z * h) + 1) / 2, local.z};
}

void Camera::Load(const SceneValues& v) {
  // A negative number such as -1 is not unsigned and leaves the mask unchanged.
  if (auto m = v.find("cullingMask"); m != v.end() && m->is_number_unsigned()) cullingMask = m->get<uint32_t>();
  if (auto a = v.find("aspect"); a != v.end() && a->is_number() && a->get<float>() > 0) aspect = a->get<float>();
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
