/*
 * Computes world poses from local ones on demand, with no cached world values. Position, rotation
 * and scale each recurse through the nearest ancestor transform, so a change to a parent shows in
 * its descendants at the next read. The world setters go the other way and express the wanted pose
 * relative to that ancestor.
 */
#include "platform/scene3d/Transform3D.h"

#include "platform/scene3d/SceneRead3d.h"

namespace varko {

Transform3D& Transform3D::Of(Object& object) {
  if (auto* t = object.GetComponent<Transform3D>()) return *t;
  return *object.AddComponent<Transform3D>();
}

void Transform3D::Load(const SceneValues& v) {
  localPosition = ReadVector3(v, "localPosition", localPosition);
  if (v.contains("localEulerAngles")) localRotation = Quaternion::Euler(ReadVector3(v, "localEulerAngles", {}));
  localScale = ReadVector3(v, "localScale", localScale);
  if (auto it = v.find("layer"); it != v.end() && it->is_number_integer()) {
    int l = it->get<int>();
    if (l >= 0 && l < 32) layer = l;
  }
}

Transform3D* Transform3D::parentTransform() const {
  Object* p = object().parent();
  return p ? p->GetComponentInParent<Transform3D>() : nullptr;
}

Vector3 Transform3D::position() const {
  Transform3D* p = parentTransform();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

// Scales, rotates, then translates: at position (1, 0, 0) with scale 2 and no rotation, local (3,
// 0, 0) lands at (7, 0, 0).
Vector3 Transform3D::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform3D::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale(), d = rotation().Inverse() * (world - position());
  // An axis with zero scale cannot be inverted; it yields 0 instead of an infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform3D::SetPosition(Vector3 world) {
  Transform3D* p = parentTransform();
  localPosition = p ? p->InverseTransformPoint(world) : world;
  hasChanged = true;
}

Quaternion Transform3D::rotation() const {
  Transform3D* p = parentTransform();
  // Normalizing keeps rounding errors from growing along a deep chain of parents.
  return p ? (p->rotation() * localRotation).Normalized() : localRotation;
}

void Transform3D::SetRotation(Quaternion world) {
  Transform3D* p = parentTransform();
  localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized();
  hasChanged = true;
}

Vector3 Transform3D::lossyScale() const {
  Transform3D* p = parentTransform();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

void Transform3D::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays.
  if (d.Magnitude() < 1e-6f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform3D::SetParent(Object* parent, bool worldPositionStays) {
  // The pose must be read before the move, because both getters go through the current parent.
  // Scale is not compensated, so lossyScale can change with the new parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  object().SetParent(parent);
  if (!worldPositionStays) return;
  SetPosition(pos);
  SetRotation(rot);
}

}  // namespace varko
