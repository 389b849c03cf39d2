#pragma once

#include <memory>
#include <optional>

#include "platform/ar/ARComponents.h"
#include "platform/scene3d/Mesh.h"
#include "platform/ui/Color.h"

namespace varko {

class MeshFilter;
class MeshRenderer;
class MeshCollider;
class LineRenderer;

// Draws one detected plane: a mesh from its boundary, shared with the mesh filter and the mesh
// collider (so the tyre-marking ray hits the plane), the boundary as a line, and the grid
// material's colour, texture rotation and plane normal. Any of the four parts may be missing.
class ARGeneratePlaneVisualizer : public Component {
 public:
  static constexpr float AREA_TOLERANCE = 1e-6f;

  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> m) { _mesh = std::move(m); }

  // The grid colour: read from the material's "_GridColor" the first time, else as set.
  Color GetColor();
  void SetColor(Color color);

  void OnBoundaryChanged(ar::ARPlane& plane);
  void DisableComponents();
  void UpdateVisibility();
  void SetVisible(bool visible);

  float uvRandomValue() const { return m_uvRandomValue; }
  std::optional<float> initialLineWidthMultiplier() const { return m_InitialLineWidthMultiplier; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void WriteColor();

  std::shared_ptr<Mesh> _mesh;
  std::optional<Color> _color;
  std::optional<float> m_InitialLineWidthMultiplier;
  ar::ARPlane* m_Plane = nullptr;
  float m_uvRandomValue = 0;
  int _subscription = 0;
};

}  // namespace varko
