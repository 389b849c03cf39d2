/*
 * Turns two tyre marks into a vehicle frame and places the spot and rings that guide each photo.
 * NextWheel first moves on to the back tyre; once two markers exist, CheckWheelbaseDimensions
 * builds the frame and stores _axis, and CalcCameraPosition places the photo's objects. Dimensions
 * from GetVehicleInfo and the camera height from the settings feed that geometry, so they have to
 * be set before it is built. Placed objects are held by handle, and ResetAR destroys them.
 */
#include "capture/ar/ARSystem.h"

#include "capture/ARManager.h"
#include "capture/ar/ARSystemView.h"
#include "platform/ar/ARComponents.h"
#include "platform/ar/ARSession.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/MeshComponents.h"
#include "platform/scene3d/Transform3D.h"
#include "core/ui/widgets/ConfigStyle.h"

namespace varko {

void ARSystem::Load(const SceneValues& v) {
  auto text = [&](const char* key, std::string& field) {
    // A key that is absent or not a string leaves the built-in prefab path in place.
    if (auto it = v.find(key); it != v.end() && it->is_string()) field = it->get<std::string>();
  };
  text("centerReferencePrefab", centerReferencePrefab);
  text("ringReferencePrefab", ringReferencePrefab);
  text("frameRingReferencePrefab", frameRingReferencePrefab);
  text("sphereCastPrefab", sphereCastPrefab);
  text("invisiblePrefab", invisiblePrefab);
}

ARSystemView* ARSystem::Overlay() const {
  // The search starts at the parent and climbs, so the nearest enclosing overlay is the one used.
  for (Object* o = object().parent(); o != nullptr; o = o->parent())
    if (auto* view = o->GetComponent<ARSystemView>()) return view;
  return nullptr;
}

void ARSystem::NextWheel() {
  _wheelReferencesHasInstatiate = _wheelReferenceObjects.size() == 2;
  if (!_wheelReferencesHasInstatiate) {
    // Only the front tyre is marked: the back one comes next.
    _currentSettingWheel += 1;
    return;
  }
  auto frame = CheckWheelbaseDimensions();
  if (!frame) {
    // Both marks at one place give no axis: the back tyre is marked again, the button stays.
    _wheelReferencesHasInstatiate = false;
    // The back marker is destroyed and its entry dropped, leaving the front mark at index 0, so
    // the next mark lands at index 1 again.
    if (Object* back = _wheelReferenceObjects[1].Get()) runtime().Destroy(back);
    _wheelReferenceObjects.resize(1);
    _currentSettingWheel = 1;
    return;
  }
  if (ARSystemView* view = Overlay()) {
    view->StopMarking();
    view->SetTargetIcon(true);
  }
  // Photo 0 looks along the axis just returned. A set resumed at a later photo takes its direction
  // from _axis, which CheckWheelbaseDimensions has filled in by now.
  const Vector3 direction = _currentPhoto == 0 ? frame->second : PhotoDirectionFor(_currentPhoto);
  CalcCameraPosition(*frame->first, direction);
  _setCameraToPersonPosition = true;
}

void ARSystem::RestartAR() {
  // ResetAR leaves the photo number alone, so a caller that only wants new marks can go on with
  // the same photo; a restart goes back to 0 here.
  _currentPhoto = 0;
  ResetAR();
  if (ARSystemView* view = Overlay()) view->SetBackground(true);
}

void ARSystem::ResetAR() {
  _wheelReferencesHasInstatiate = false;
  _setCameraToPersonPosition = false;
  _currentSettingWheel = 0;
  for (const Handle<Object>& marker : _wheelReferenceObjects)
    if (Object* o = marker.Get()) runtime().Destroy(o);
  _wheelReferenceObjects.clear();
  // Each handle is emptied once its object is destroyed, so nothing placed earlier can be reached
  // through these fields.
  for (Handle<Object>* placed : {&_sphereCastObject, &_invisibleObject, &_vehicleCenterObject, &_personObject,
                                 &_nearRingObject, &_farRingObject}) {
    if (Object* o = placed->Get()) runtime().Destroy(o);
    *placed = Handle<Object>();
  }
  _axis = Vector3::Zero();
  if (ARSystemView* view = Overlay()) view->Reset();
  // The tracker starts anew: every plane (and what hangs under it) goes.
  if (auto* planes = GetComponent<ar::ARPlaneManager>()) planes->DestroyAll();
  if (ar::ARSession* session = ar::ARSession::Of(runtime())) session->Reset();
}

// Settings are looked for in order: the signed-in user's, then the standard ones the manager
// already holds, then a request for the standard ones. The answers may come later, so both objects
// are held by handle and looked up again when an answer arrives.
void ARSystem::CheckARSettings(ARManager& manager, const UserSettingsRequest& userSettings) {
  auto self = handleAs<ARSystem>();
  Handle<ARManager> arManager = manager.handleAs<ARManager>();
  auto standard = [self, arManager] {
    ARManager* m = arManager.Get();
    if (!m) return;
    m->StartCoroutine(m->GetARSettingsCo(
        [self, arManager] {
          ARSystem* s = self.Get();
          // The manager and its settings are tested again after the request; if either is absent,
          // the tolerances held now remain.
          ARManager* mm = arManager.Get();
          if (s && mm && mm->arSettings) s->SetSettings(*mm->arSettings);
        },
        {}));
  };
  if (!userSettings) {
    // An empty request means nobody is signed in, so the standard settings are requested directly.
    standard();
    return;
  }
  userSettings([self, arManager, standard](std::optional<DatabaseModel::ARSettings> mine) {
    ARSystem* s = self.Get();
    if (!s) return;
    if (mine) return s->SetSettings(*mine);
    ARManager* m = arManager.Get();
    if (m && m->arSettings) return s->SetSettings(*m->arSettings);
    standard();
  });
}

void ARSystem::GetVehicleInfo(const DatabaseModel::SpecificationVersion* version, int currentPhoto360Exterior) {
  // Without a version record the dimensions return to the defaults of VehicleDimensions, and the
  // photo number is left as it was.
  if (version) {
    _dimensions = DimensionsFromSpecification(version->dimensoes_largura, version->dimensoes_bitola_traseira,
                                              version->tem_bitola_traseira, version->dimensoes_comprimento,
                                              version->dimensoes_altura, version->dimensoes_distancia_entre_eixos);
    _currentPhoto = currentPhoto360Exterior;
  } else {
    _dimensions = VehicleDimensions{};
  }
}

float ARSystem::FloorHeight() const {
  if (Object* plane = _planeObject.Get()) return Transform3D::Of(*plane).position().y;
  // With no plane held, or one that has been destroyed, the floor is taken to be at height 0.
  return 0;
}

Object* ARSystem::Make(const std::string& prefab, const std::string& name) {
  // An empty path or a template that yields no object falls back to a plain named child, so the
  // geometry can still be placed without its artwork.
  Object* o = prefab.empty() ? nullptr : runtime().InstantiateTemplate(prefab, &object());
  if (!o) o = object().CreateChild(name);
  Transform3D::Of(*o);
  return o;
}

Object* ARSystem::AddWheelMarker(Vector3 position, Quaternion rotation) {
  Object* o = object().CreateChild("Anchor");
  Transform3D& t = Transform3D::Of(*o);
  t.SetPosition(position);
  t.SetRotation(rotation);
  // A marker's role is its index in this list, so the front tyre has to be added before the back
  // one.
  _wheelReferenceObjects.push_back(o->handle());
  return o;
}

std::optional<std::pair<Transform3D*, Vector3>> ARSystem::CheckWheelbaseDimensions() {
  if (_wheelReferenceObjects.size() < 2) return std::nullopt;
  Object* front = _wheelReferenceObjects[0].Get();
  Object* back = _wheelReferenceObjects[1].Get();
  if (!front || !back) return std::nullopt;
  Transform3D& tf = Transform3D::Of(*front);
  Transform3D& tb = Transform3D::Of(*back);
  auto frame = BuildVehicleFrame(tf.position(), tb.position(), _dimensions);
  if (!frame) {
    Log::Warning("AR capture: the two tyre marks lie at one place; no vehicle axis");
    return std::nullopt;
  }
  // The back marker moves to the position worked out for the frame, so the marker and the frame
  // agree.
  tb.SetPosition(frame->backMark);
  for (Object* marker : {front, back})
    if (Object* instance = marker->GetChild(0)) instance->SetActive(false);
  // Entries beyond the two marks are dropped so that the far-side wheels take indexes 2 and 3.
  _wheelReferenceObjects.resize(2);
  AddWheelMarker(frame->farFront, tf.rotation());
  AddWheelMarker(frame->farBack, tb.rotation());

  Object* centre = Make(centerReferencePrefab, "CenterReference");
  Transform3D& tc = Transform3D::Of(*centre);
  tc.SetPosition(frame->centre);
  // The centre takes the front marker's rotation, and the disc and the box below copy it from the
  // centre, so the three stay aligned.
  tc.SetRotation(tf.rotation());
  if (Object* cube = centre->Find("Cube")) {
    Transform3D& cubeT = Transform3D::Of(*cube);
    cubeT.localPosition = Vector3::Zero();
    cubeT.localRotation = Quaternion::Identity();
    cubeT.localScale = {0.1f, 0.1f, 0.1f};
  }
  Object* disc = Make(sphereCastPrefab, "SphereCast");
  Transform3D& td = Transform3D::Of(*disc);
  td.SetPosition(frame->discPosition);
  td.SetRotation(tc.rotation());
  td.localScale = frame->discScale;
  _sphereCastObject = disc->handle();
  Object* box = Make(invisiblePrefab, "Invisible");
  Transform3D& tbx = Transform3D::Of(*box);
  tbx.SetPosition(frame->centre);
  tbx.SetRotation(tc.rotation());
  tbx.localScale = frame->boxScale;
  _invisibleObject = box->handle();
  _vehicleCenterObject = centre->handle();
  _axis = frame->axis;
  // The transform belongs to the centre object, which ResetAR destroys, so the pointer is for
  // immediate use.
  return std::make_pair(&tc, frame->axis);
}

// ResetAR sets _axis to zero, so a direction is meaningful only after CheckWheelbaseDimensions has
// succeeded.
Vector3 ARSystem::PhotoDirectionFor(int k) const { return PhotoDirection(_axis, k, _numberOfPhotos); }

void ARSystem::CalcCameraPosition(Transform3D& centre, Vector3 direction) {
  // The varko:: qualifier selects the free function; the bare name would find this method instead.
  // The floor height and the height setting are both in metres.
  const CameraSpot spot =
      varko::CalcCameraPosition(centre.position(), direction, _dimensions, FloorHeight(), settings_._CAMERA_HEIGHT_PHOTO);
  _distanceCamera = spot.distance;
  _distanceFarCamera = spot.farDistance;
  _distanceNearCamera = spot.nearDistance;

  Object* person = Make(centerReferencePrefab, "CenterReference");
  Transform3D& tp = Transform3D::Of(*person);
  tp.SetPosition(spot.spot);
  tp.SetRotation(spot.spotRotation);
  // The spot reuses the centre's prefab, so its cube is hidden to leave a bare position.
  if (Object* cube = person->Find("Cube")) cube->SetActive(false);
  _personObject = person->handle();

  Object* nearRing = Make(frameRingReferencePrefab, "FrameRingReference");
  Transform3D& tn = Transform3D::Of(*nearRing);
  tn.SetPosition(spot.nearRing);
  tn.SetRotation(spot.nearRotation);
  tn.localScale = {120, 120, 120};
  _nearRingObject = nearRing->handle();

  Object* farRing = Make(ringReferencePrefab, "RingReference");
  Transform3D& tr = Transform3D::Of(*farRing);
  tr.SetPosition(spot.farRing);
  tr.SetRotation(spot.farRotation);
  tr.localScale = {40, 40, 40};
  // The style colour's own alpha is replaced by 0.25.
  if (auto* renderer = farRing->GetComponentInChildren<MeshRenderer>(true); renderer && renderer->material)
    renderer->material->SetColor(ConfigStyle::GetColor(runtime(), "type2").WithAlpha(0.25f));
  _farRingObject = farRing->handle();
}

}  // namespace varko
