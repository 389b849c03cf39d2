/*
 * Renders the panorama of a camera's sky-box into a pixel image and hands it to the RawImage on
 * the same object. A hook in the layout phase of each frame calls Draw, which gathers what the
 * picture depends on, compares it with the previous set and reprojects only on a difference. The
 * camera is held by handle and checked again at each use. The registration function at the end
 * ties the 3D components to their type names.
 */
#include "platform/scene3d/SkyboxImage.h"

#include "platform/scene3d/MeshComponents.h"
#include "platform/scene3d/SceneProjection.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/runtime/Runtime.h"
#include "platform/scene3d/PanoramaProjection.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {
namespace {
// Workers for one picture; measured in bench/scene3d.
int ProjectionThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }
}  // namespace

void SkyboxImage::Load(const SceneValues& v) {
  cameraTag = ReadString(v, "camera", cameraTag);
  cameraPath = ReadString(v, "cameraPath", cameraPath);
}

void SkyboxImage::SetCamera(Camera* camera) { _camera = camera ? camera->handle() : Handle<Component>(); }

// A held camera that is gone, inactive or disabled is looked up again, even one given through
// SetCamera. The tag is tried only when the path is empty, not when the path finds nothing.
Camera* SkyboxImage::camera() {
  if (auto* c = dynamic_cast<Camera*>(_camera.Get()); c && c->isActiveAndEnabled()) return c;
  Camera* found = nullptr;
  if (!cameraPath.empty()) {
    if (Object* o = runtime().FindObject(cameraPath)) found = o->GetComponent<Camera>();
  } else if (!cameraTag.empty()) {
    found = Camera::FindWithTag(runtime(), cameraTag);
  }
  _camera = found ? found->handle() : Handle<Component>();
  return found;
}

void SkyboxImage::OnEnable() {
  // The callback captures a handle rather than this, so it does nothing once the component can no
  // longer be reached.
  _hook = runtime().AddFrameHook(FramePhase::Layout, [h = Component::handle()] {
    if (auto* self = dynamic_cast<SkyboxImage*>(h.Get())) self->Draw(false);
  });
}

void SkyboxImage::OnDisable() {
  if (_hook) runtime().RemoveFrameHook(_hook);
  _hook = 0;
}

void SkyboxImage::Refresh() { Draw(true); }

void SkyboxImage::Draw(bool force) {
  auto* image = GetComponent<RawImage>();
  if (!image) return;
  Camera* cam = camera();
  auto* sky = cam ? cam->GetComponent<Skybox>() : nullptr;
  platform::media::TextureHandle mainTexture = sky && sky->material ? sky->material->mainTexture() : platform::media::TextureHandle();
  platform::media::Texture* tex = mainTexture.get();
  const Rect& r = object().rect().screenRect;
  Inputs in;
  in.texture = mainTexture;
  // Kept apart from the handle: when the texture behind the same asset goes away, the inputs
  // differ and the image is cleared.
  in.hasTexture = tex != nullptr;
  // A rect 2500.4 pixels wide gives 2048 columns; a collapsed one gives 0, which clears the image
  // below.
  in.width = std::clamp(static_cast<int>(std::lround(r.width)), 0, MAX_SIDE);
  in.height = std::clamp(static_cast<int>(std::lround(r.height)), 0, MAX_SIDE);
  if (cam) {
    in.rotation = cam->transform().rotation();
    in.fov = cam->fieldOfView();
  }
  if (!force && in.Same(_last)) return;
  // Stored before the early exit, so an unchanged empty state does not clear the image again every
  // frame.
  _last = in;
  if (!tex || in.width == 0 || in.height == 0 || !tex->Width() || !tex->Height()) {
    image->SetTexture(nullptr);
    return;
  }
  auto out = std::make_shared<PixelImage>();
  out->width = in.width;
  out->height = in.height;
  PanoramaSource src{tex->Pixels().data(), tex->Width(), tex->Height()};
  ReprojectPanorama(src, {in.rotation, in.fov, in.width, in.height}, out->rgba, ProjectionThreads());
  image->SetTexture(std::move(out));
  ++_draws;
}

void RegisterScene3dComponents(ComponentRegistry& r) {
  r.Register<Transform3D>("Transform3D");
  r.Register<Camera>("Camera");
  r.Register<Skybox>("Skybox");
  r.Register<SkyboxImage>("SkyboxImage");
  r.Register<MeshFilter>("MeshFilter");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<MeshCollider>("MeshCollider");
  r.Register<LineRenderer>("LineRenderer");
  r.Register<SceneProjection>("SceneProjection");
}

}  // namespace varko
