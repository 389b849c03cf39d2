#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Transform3D.h"

namespace varko {

// A camera: it looks along its transform's forward with a vertical field of view in degrees.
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
