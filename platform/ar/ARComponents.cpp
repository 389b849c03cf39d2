/*
 * Connects the runtime's AR session to scene objects. On an update the driver advances the
 * session, passes the plane changes to the manager, then copies the session's pose and field of
 * view to the camera object. The manager maps plane ids to the objects it made, and later changes
 * find them there. The background draws on its own, from a frame hook in the layout phase, and
 * reads the same session.
 */
#include "platform/ar/ARComponents.h"

#include <cmath>

#include "platform/ar/SyntheticScene.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/RawImage.h"

namespace varko::ar {

void ARSessionDriver::Load(const SceneValues& v) {
  if (auto it = v.find("cameraPath"); it != v.end() && it->is_string()) cameraPath = it->get<std::string>();
}

void ARSessionDriver::Update() {
  ARSession* session = ARSession::Of(runtime());
  if (!session) return;
  ARPlanesChanged changed = session->Advance(runtime().time().deltaTime());
  if (auto* manager = GetComponent<ARPlaneManager>()) manager->OnPlanesChanged(changed);
  if (cameraPath.empty()) return;
  if (Object* o = runtime().FindObject(cameraPath)) {
    ARPose pose = session->cameraPose();
    Transform3D& t = Transform3D::Of(*o);
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    if (auto* camera = o->GetComponent<Camera>()) camera->SetFieldOfView(session->verticalFieldOfView());
  }
}

void ARPlaneManager::Load(const SceneValues& v) {
  if (auto it = v.find("planePrefab"); it != v.end() && it->is_string()) planePrefab = it->get<std::string>();
}

ARPlane* ARPlaneManager::Find(const std::string& id) const {
  auto it = _planes.find(id);
  return it == _planes.end() ? nullptr : dynamic_cast<ARPlane*>(it->second.Get());
}

void ARPlaneManager::OnPlanesChanged(const ARPlanesChanged& changed) {
  ARSession* session = ARSession::Of(runtime());
  if (!session) return;
  // Removals go first, so an id that was removed and detected again within one step loses its old
  // object and gets a new one below.
  for (const std::string& id : changed.removed) {
    if (ARPlane* plane = Find(id)) plane->object().runtime().Destroy(&plane->object());
    _planes.erase(id);
  }
  auto apply = [&](const std::string& id) {
    // The changes carry just ids; the data is read from the session as it stands now. A plane
    // added and removed within one step is in both lists but no longer in planes(), so it gets no
    // object.
    auto data = session->planes().find(id);
    if (data == session->planes().end()) return;
    ARPlane* plane = Find(id);
    // Covers an id seen for the first time and one whose object has since gone. Both get a new
    // object, a bare child if the template gives none.
    if (!plane) {
      Object* o = planePrefab.empty() ? nullptr : runtime().InstantiateTemplate(planePrefab, &object());
      if (!o) o = object().CreateChild("ARPlane");
      o->SetName("ARPlane " + id);
      plane = o->GetComponent<ARPlane>();
      if (!plane) plane = o->AddComponent<ARPlane>();
      _planes[id] = plane->handle();
    }
    Transform3D& t = Transform3D::Of(plane->object());
    t.SetPosition(data->second.center);
    t.SetRotation(data->second.Rotation());
    plane->SetData(data->second);
  };
  for (const std::string& id : changed.added) apply(id);
  for (const std::string& id : changed.updated) apply(id);
}

void ARPlaneManager::SetTrackablesActive(bool active) {
  for (auto& [id, h] : _planes)
    if (Component* c = h.Get()) c->object().SetActive(active);
}

void ARPlaneManager::DestroyAll() {
  for (auto& [id, h] : _planes)
    if (Component* c = h.Get()) runtime().Destroy(&c->object());
  _planes.clear();
}

ARPlane* ARPlane::subsumedBy() const {
  if (_data.subsumedBy.empty() || _data.subsumedBy == _data.id) return nullptr;
  // The manager is sought on the parent, since plane objects are made under the manager's own
  // object.
  auto* manager = object().parent() ? object().parent()->GetComponent<ARPlaneManager>() : nullptr;
  return manager ? manager->Find(_data.subsumedBy) : nullptr;
}

ARSessionState ARPlane::sessionState() const {
  ARSession* s = ARSession::Of(runtime());
  return s ? s->state() : ARSessionState::None;
}

void ARPlane::SetData(const ARPlaneData& data) {
  // Compared before the copy and raised after it, so listeners already read the new data.
  const bool boundaryMoved = data.boundary != _data.boundary;
  _data = data;
  if (boundaryMoved) boundaryChanged.Invoke(*this);
}

void ARCameraBackground::OnEnable() {
  // The hook keeps a handle and looks the component up on each call, so nothing is drawn once the
  // handle no longer resolves.
  _hook = runtime().AddFrameHook(FramePhase::Layout, [h = Component::handle()] {
    if (auto* self = dynamic_cast<ARCameraBackground*>(h.Get())) self->Draw();
  });
}

void ARCameraBackground::OnDisable() {
  if (_hook) runtime().RemoveFrameHook(_hook);
  _hook = 0;
}

void ARCameraBackground::Draw() {
  auto* image = GetComponent<RawImage>();
  if (!image) return;
  ARSession* session = ARSession::Of(runtime());
  const Rect& r = object().rect().screenRect;
  // A NaN size fails these comparisons, so lround gets sizes from 1 to MAX_PICTURE_SIDE; a width
  // of 640.4 gives 640.
  const bool sized = r.width >= 1 && r.height >= 1 && r.width <= MAX_PICTURE_SIDE && r.height <= MAX_PICTURE_SIDE;
  const int w = sized ? static_cast<int>(std::lround(r.width)) : 0, h = sized ? static_cast<int>(std::lround(r.height)) : 0;
  auto picture = std::make_shared<PixelImage>();
  if (!session || !sized || !session->CameraImage(w, h, *picture)) {
    image->SetTexture(nullptr);
    return;
  }
  image->SetTexture(std::move(picture));
  ++_draws;
}

}  // namespace varko::ar

namespace varko::ar {

void RegisterArComponents(ComponentRegistry& r) {
  r.Register<ARSessionDriver>("ARSessionDriver");
  r.Register<ARPlaneManager>("ARPlaneManager");
  r.Register<ARPlane>("ARPlane");
  r.Register<ARCameraBackground>("ARCameraBackground");
}

}  // namespace varko::ar
