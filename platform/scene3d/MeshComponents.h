#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Mesh.h"

namespace varko {

// Holds the mesh an object shows; several components may share one mesh.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

// Draws the object's mesh filter with a material; scene value "material" names a library
// material, and the renderer takes its own copy so one plane's colour is its own.
class MeshRenderer : public Component {
 public:
  void Load(const SceneValues& v) override;
  std::shared_ptr<Material> material;
};

// Makes the object's mesh hit by ray casts (both faces).
class MeshCollider : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
};

// A polyline through its points, in the object's own space (or world space with
// useWorldSpace), closed when `loop`; drawn `width` x `widthMultiplier` canvas units wide.
class LineRenderer : public Component {
 public:
  void Load(const SceneValues& v) override;
  int positionCount() const { return static_cast<int>(_positions.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  const std::vector<Vector3>& positions() const { return _positions; }

  bool loop = true;
  bool useWorldSpace = false;
  float width = 2;
  float widthMultiplier = 1;
  Color color = Color::White();

 private:
  std::vector<Vector3> _positions;
};

}  // namespace varko
