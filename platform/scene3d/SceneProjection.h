#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/ShapeGraphic.h"

namespace varko {

class ComponentRegistry;

// Where a world point falls in a rect of w x h pixels seen through the camera (top-left origin),
// none when it lies behind the near plane.
std::optional<Vec2> ProjectToRect(Camera& camera, Vector3 world, float w, float h);

// Cuts a world polygon (or polyline) to the part in front of the camera's near plane and projects
// it into a w x h rect; empty when nothing is left.
std::vector<Vec2> ProjectPolygon(Camera& camera, const std::vector<Vector3>& world, bool closed, float w, float h);

// Draws, into the ShapeGraphic of this UI object, what a camera sees of the scene's meshes and
// lines: every active object with an enabled mesh renderer (its mesh filter's triangles, in the
// material's "_GridColor", else "_Color") or an enabled line renderer, on a layer in the camera's
// culling mask, projected into the rect after each layout pass. The camera's aspect follows the
// rect. Scene values: "camera" (the tag of the camera's object) or "cameraPath" (its path).
class SceneProjection : public Component {
 public:
  void Load(const SceneValues& v) override;
  std::string cameraTag;
  std::string cameraPath;
  void SetCamera(Camera* camera) { _camera = camera ? camera->handle() : Handle<Component>(); }
  Camera* camera();
  // Projects now, at the rect's last layout size.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<Component> _camera;
  int _hook = 0;
};

}  // namespace varko
