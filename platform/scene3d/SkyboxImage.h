#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/PixelImage.h"

namespace varko {

class ComponentRegistry;
class RawImage;

// Shows what a camera sees of its sky-box in the RawImage of this object: each frame, after the
// layout pass, the camera's panorama is reprojected for its orientation and field of view at the
// image's size on screen. Nothing is drawn again while none of these change; with no camera, no
// sky-box or a destroyed texture the image shows no texture. Scene values: "camera" (the tag of
// the camera's object) or "cameraPath" (its path).
class SkyboxImage : public Component {
 public:
  static constexpr int MAX_SIDE = 2048;

  void Load(const SceneValues& v) override;

  std::string cameraTag;
  std::string cameraPath;
  // Uses this camera instead of looking one up.
  void SetCamera(Camera* camera);
  Camera* camera();
  // Draws now, whether or not anything changed (the image's size is that of the last layout).
  void Refresh();
  // Times the picture was drawn (tests, diagnostics).
  int drawCount() const { return _draws; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Inputs {
    platform::media::TextureHandle texture;
    bool hasTexture = false;
    Quaternion rotation;
    float fov = 0;
    int width = 0, height = 0;
    bool Same(const Inputs& o) const {
      return texture.SameAsset(o.texture) && hasTexture == o.hasTexture && rotation == o.rotation && fov == o.fov &&
             width == o.width && height == o.height;
    }
  };
  void Draw(bool force);

  Handle<Component> _camera;
  Inputs _last;
  int _hook = 0;
  int _draws = 0;
};

// Registers the 3D components under their type names, for scene files.
void RegisterScene3dComponents(ComponentRegistry& registry);

}  // namespace varko
