#pragma once

#include <map>
#include <string>

#include "platform/ar/ARSession.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace varko {
class ComponentRegistry;
}

namespace varko::ar {

class ARPlane;

// Moves the runtime's AR session on every frame (scaled time, so tests run it on the virtual
// clock), hands the plane changes to the plane manager on the same object and places the AR
// camera (scene value "cameraPath": the camera object's path) at the session's pose.
class ARSessionDriver : public Component {
 public:
  void Load(const SceneValues& v) override;
  std::string cameraPath;

 protected:
  void Update() override;
};

// Keeps one object per detected plane under its own object, made from the template
// "planePrefab" (a plane object with an ARPlane component), placed at the plane's centre and
// turned to its normal; removed planes' objects are destroyed. A reset drops them all.
class ARPlaneManager : public Component {
 public:
  void Load(const SceneValues& v) override;
  std::string planePrefab;
  void OnPlanesChanged(const ARPlanesChanged& changed);
  ARPlane* Find(const std::string& id) const;
  const std::map<std::string, Handle<Component>>& trackables() const { return _planes; }
  // Shows or hides every plane object.
  void SetTrackablesActive(bool active);
  void DestroyAll();

 private:
  std::map<std::string, Handle<Component>> _planes;
};

// The framework's plane component on a plane object: the plane's data as the session last gave
// it, and an event raised when its boundary changes.
class ARPlane : public Component {
 public:
  const std::string& trackableId() const { return _data.id; }
  const std::vector<Vector2f>& boundary() const { return _data.boundary; }
  Vector3 normal() const { return _data.normal; }
  Vector3 center() const { return _data.center; }
  Vector2f size() const { return _data.size; }
  TrackingState trackingState() const { return _data.tracking; }
  // The plane that merged this one, nullptr when none did (or it is gone).
  ARPlane* subsumedBy() const;
  // The framework's state (None when the runtime has no session).
  ARSessionState sessionState() const;

  Event<ARPlane&> boundaryChanged;
  void SetData(const ARPlaneData& data);

 private:
  ARPlaneData _data;
};

// Shows the session's camera picture in the RawImage of this UI object, at the rect's pixel size,
// after each layout pass; with no picture (no session, not tracking) the image shows none.
class ARCameraBackground : public Component {
 public:
  int drawCount() const { return _draws; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
  int _hook = 0;
  int _draws = 0;
};

void RegisterArComponents(ComponentRegistry& registry);

}  // namespace varko::ar
