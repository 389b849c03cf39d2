#pragma once

#include <memory>
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Transform3D.h"

namespace varko {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera: it looks along its transform's forward with a vertical field of view in degrees.
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; the aspect is
// width over height. It draws the objects whose layer is in its culling mask.
class Camera : public Component {
 public:
  static constexpr float DEFAULT_FOV = 60;

  // The first camera on an active object with this tag, or nullptr.
  static Camera* FindWithTag(Runtime& runtime, const std::string& tag);

  void Load(const SceneValues& v) override;

  float fieldOfView() const { return _fov; }
  // Kept within (0, 179] degrees; other values change nothing.
  void SetFieldOfView(float degrees);
  Transform3D& transform() { return Transform3D::Of(object()); }

  float aspect = 9.0f / 16.0f;
  float nearClipPlane = 0.05f;
  uint32_t cullingMask = 0xFFFFFFFFu;
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }

  // The ray from the camera through a viewport point.
  Ray ViewportPointToRay(float vx, float vy);
  // The viewport position of a world point and its depth along the camera's forward (negative
  // behind the camera).
  Vector3 WorldToViewportPoint(Vector3 world);

 protected:
  void Awake() override { Transform3D::Of(object()); }

 private:
  float _fov = DEFAULT_FOV;
};

// The sky-box a camera draws behind everything: its material's main texture, an equirectangular
// panorama. Scene value "material" names a material of the runtime's library.
class Skybox : public Component {
 public:
  void Load(const SceneValues& v) override;
  std::shared_ptr<Material> material;
};

}  // namespace varko
