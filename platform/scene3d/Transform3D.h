#pragma once

#include "platform/runtime/Component.h"
#include "platform/scene3d/Quaternion.h"

namespace varko {

// The 3D transform of an object: position, rotation and scale relative to the nearest ancestor
// that has one (objects without one count as the identity), so parenting follows the object tree.
class Transform3D : public Component {
 public:
  // The object's transform, added when it has none.
  static Transform3D& Of(Object& object);

  void Load(const SceneValues& v) override;

  Vector3 localPosition = Vector3::Zero();
  Quaternion localRotation = Quaternion::Identity();
  Vector3 localScale = Vector3::One();
  // The render layer (0-31) that cameras' culling masks select; scene value "layer".
  int layer = 0;
  // Set whenever the pose is written through this class's setters; the owner clears it.
  bool hasChanged = true;

  Transform3D* parentTransform() const;
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Turns the transform so that its forward points at `target` (world position).
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  // Moves the object under `parent` (nullptr: a root); with worldPositionStays the world pose is kept.
  void SetParent(Object* parent, bool worldPositionStays = true);
};

}  // namespace varko
