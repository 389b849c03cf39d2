/*
 * Rebuilds a detected plane's mesh and outline when its boundary changes and decides when they are
 * drawn. OnEnable subscribes to the plane and OnDisable unsubscribes, while Update follows scale
 * changes and tests visibility again each frame. The mesh object is shared with the filter and the
 * collider, so its contents are replaced in place. A plane merged into another is switched off
 * through DisableComponents.
 */
#include "capture/ar/ARGeneratePlaneVisualizer.h"

#include <random>

#include "platform/runtime/Log.h"
#include "platform/scene3d/MeshComponents.h"
#include "platform/scene3d/Transform3D.h"

namespace varko {

void ARGeneratePlaneVisualizer::Awake() {
  _mesh = std::make_shared<Mesh>();
  m_Plane = GetComponent<ar::ARPlane>();
  std::random_device device;
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::mt19937 gen(device());
  m_uvRandomValue = angle(gen);
  // Rounding to float can make the distribution return its upper bound, so 360 is folded to 0.
  if (m_uvRandomValue >= 360.0f) m_uvRandomValue = 0;
}

void ARGeneratePlaneVisualizer::OnEnable() {
  // A subscription of 0 means none is held, which keeps a repeated enable from adding a second
  // listener.
  if (m_Plane && _subscription == 0)
    _subscription = m_Plane->boundaryChanged.Add(handle(), [this](ar::ARPlane& p) { OnBoundaryChanged(p); });
  UpdateVisibility();
  // Boundary changes made while disabled were not heard, so the mesh is built from the present
  // boundary at once.
  if (m_Plane) OnBoundaryChanged(*m_Plane);
}

void ARGeneratePlaneVisualizer::OnDisable() {
  if (m_Plane && _subscription != 0) m_Plane->boundaryChanged.Remove(_subscription);
  _subscription = 0;
  UpdateVisibility();
}

void ARGeneratePlaneVisualizer::OnBoundaryChanged(ar::ARPlane& plane) {
  const auto& boundary = plane.boundary();
  Transform3D& t = Transform3D::Of(object());
  // Build into a copy so that a boundary the generator refuses leaves the mesh as it was.
  Mesh next;
  PlaneMeshError error = GeneratePlaneMesh(next, boundary, t.localPosition, t.localRotation, AREA_TOLERANCE);
  if (error != PlaneMeshError::None) {
    Log::Info("plane " + plane.trackableId() + ": boundary gives no mesh; the previous one stays");
    return;
  }
  *_mesh = std::move(next);
  if (auto* line = GetComponent<LineRenderer>()) {
    // The boundary is flat, so its second coordinate becomes z: the point (1, 2) is drawn at (1,
    // 0, 2).
    line->SetPositionCount(static_cast<int>(boundary.size()));
    for (size_t i = 0; i < boundary.size(); ++i)
      line->SetPosition(static_cast<int>(i), {boundary[i].x, 0, boundary[i].y});
  }
  if (auto* filter = GetComponent<MeshFilter>()) filter->sharedMesh = _mesh;
  if (auto* collider = GetComponent<MeshCollider>()) collider->sharedMesh = _mesh;
}

void ARGeneratePlaneVisualizer::Update() {
  Transform3D& t = Transform3D::Of(object());
  if (t.hasChanged) {
    if (auto* line = GetComponent<LineRenderer>()) {
      // The first width is kept as the base, since scaling the current width would compound: a
      // base of 0.5 at scale 2 gives 1, however often the transform changes.
      if (!m_InitialLineWidthMultiplier) m_InitialLineWidthMultiplier = line->widthMultiplier;
      line->widthMultiplier = *m_InitialLineWidthMultiplier * t.lossyScale().x;
    } else {
      m_InitialLineWidthMultiplier.reset();
    }
    t.hasChanged = false;
  }
  if (m_Plane && m_Plane->subsumedBy()) DisableComponents();
  else UpdateVisibility();
}

void ARGeneratePlaneVisualizer::DisableComponents() {
  // UpdateVisibility tests enabled(), so this must come before it for the plane to be hidden.
  SetEnabled(false);
  if (auto* collider = GetComponent<MeshCollider>()) collider->SetEnabled(false);
  UpdateVisibility();
}

void ARGeneratePlaneVisualizer::UpdateVisibility() {
  const bool visible = enabled() && m_Plane && m_Plane->trackingState() != ar::TrackingState::None &&
                       m_Plane->sessionState() > ar::ARSessionState::Ready && !m_Plane->subsumedBy();
  SetVisible(visible);
}

void ARGeneratePlaneVisualizer::SetVisible(bool visible) {
  if (auto* renderer = GetComponent<MeshRenderer>()) {
    renderer->SetEnabled(visible);
    if (visible && renderer->material) {
      renderer->material->SetFloat("_UvRotation", m_uvRandomValue);
      const Vector3 n = m_Plane ? m_Plane->normal() : Vector3::Up();
      renderer->material->SetVector("_PlaneNormal", {n.x, n.y, n.z, 0});
    }
  }
  if (auto* line = GetComponent<LineRenderer>()) line->SetEnabled(visible);
}

Color ARGeneratePlaneVisualizer::GetColor() {
  // The material is read once; later calls return the cached colour until SetColor replaces it.
  if (!_color) {
    auto* renderer = GetComponent<MeshRenderer>();
    _color = renderer && renderer->material ? renderer->material->GetColor("_GridColor") : Color::White();
  }
  return *_color;
}

void ARGeneratePlaneVisualizer::SetColor(Color color) {
  _color = color;
  WriteColor();
}

void ARGeneratePlaneVisualizer::WriteColor() {
  if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->material && _color)
    renderer->material->SetColor("_GridColor", *_color);
}

}  // namespace varko
