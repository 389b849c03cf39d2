#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Scene.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/PanoramaProjection.h"
#include "platform/scene3d/SkyboxImage.h"
#include "platform/ui/RawImage.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko {
namespace {

using platform::media::Texture;
using platform::media::TextureHandle;

// A labelled grid panorama: 12 columns of 30 degrees of longitude, 6 rows of 30 degrees of
// latitude, each cell a colour that names it.
constexpr int COLS = 12, ROWS = 6, CELL = 40;

Texture GridPanorama() {
  Texture t(COLS * CELL, ROWS * CELL);
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      uint8_t* p = t.Pixels().data() + (static_cast<size_t>(y) * t.Width() + x) * 4;
      p[0] = static_cast<uint8_t>(10 + 20 * (x / CELL));
      p[1] = static_cast<uint8_t>(10 + 40 * (y / CELL));
      p[2] = 200;
      p[3] = 255;
    }
  return t;
}

struct Cell {
  int col, row;
  bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Cell& c) { return o << "(" << c.col << "," << c.row << ")"; }

Cell CellOf(const uint8_t* p) { return {(p[0] - 10) / 20, (p[1] - 10) / 40}; }

Cell CellAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  return CellOf(rgba.data() + (static_cast<size_t>(y) * width + x) * 4);
}

// Yaw 0 looks at the centre of the panorama's width (column 6 starts there), yaw grows to the
// right; positive tilt looks down, the top row is straight up.
struct LookCase {
  float tilt, yaw;
  Cell centre;
};
constexpr LookCase LOOKS[] = {
    {-15, 15, {6, 2}}, {20, 105, {9, 3}}, {50, 195, {0, 4}}, {-65, 285, {3, 0}},
    {-15, 170, {11, 2}}, {-15, 190, {0, 2}},  // either side of the seam
    {80, 15, {6, 5}},
};

TEST(Panorama, CentrePixelShowsTheCellInTheViewDirection) {
  Texture pano = GridPanorama();
  PanoramaSource src{pano.Pixels().data(), pano.Width(), pano.Height()};
  for (const auto& c : LOOKS) {
    for (float roll : {0.0f, 37.0f}) {
      SCOPED_TRACE(::testing::Message() << "tilt " << c.tilt << " yaw " << c.yaw << " roll " << roll);
      std::vector<uint8_t> out;
      ASSERT_TRUE(ReprojectPanorama(src, {Quaternion::Euler(c.tilt, c.yaw, roll), 60, 101, 57}, out));
      EXPECT_EQ(CellAt(out, 101, 50, 28), c.centre);
    }
  }
}

TEST(Panorama, PictureIsNotMirroredAndFieldOfViewWidensIt) {
  Texture pano = GridPanorama();
  PanoramaSource src{pano.Pixels().data(), pano.Width(), pano.Height()};
  std::vector<uint8_t> out;
  // Yaw 0 looks exactly at the line between columns 5 and 6, tilt -30 at that between rows 1 and 2.
  ASSERT_TRUE(ReprojectPanorama(src, {Quaternion::Euler(-30, 0, 0), 60, 101, 57}, out, 3));
  EXPECT_EQ(CellAt(out, 101, 45, 20), (Cell{5, 1}));  // left and up
  EXPECT_EQ(CellAt(out, 101, 55, 20), (Cell{6, 1}));  // right and up
  EXPECT_EQ(CellAt(out, 101, 55, 36), (Cell{6, 2}));  // right and down
  // 90 degrees across at the horizon: the edge pixels look about 43.5 degrees to either side.
  float wide = 2 * std::atan(57.0f / 101.0f) * 180 / 3.14159265f;
  ASSERT_TRUE(ReprojectPanorama(src, {Quaternion::Identity(), wide, 101, 57}, out));
  EXPECT_EQ(CellAt(out, 101, 2, 28).col, 4);
  EXPECT_EQ(CellAt(out, 101, 98, 28).col, 7);
  ASSERT_TRUE(ReprojectPanorama(src, {Quaternion::Identity(), 20, 101, 57}, out));
  EXPECT_EQ(CellAt(out, 101, 2, 28).col, 5);
  EXPECT_EQ(CellAt(out, 101, 98, 28).col, 6);
  Vector3 left = PanoramaRay({Quaternion::Euler(0, 15, 0), 60, 101, 57}, 0, 28.5f);
  EXPECT_LT(left.x, 0);
  EXPECT_FALSE(ReprojectPanorama({}, {Quaternion::Identity(), 60, 10, 10}, out));
  EXPECT_FALSE(ReprojectPanorama(src, {Quaternion::Identity(), 60, 0, 10}, out));
}

TEST(Panorama, MultiThreadedPictureEqualsTheSingleThreadedOne) {
  Texture pano = GridPanorama();
  PanoramaSource src{pano.Pixels().data(), pano.Width(), pano.Height()};
  std::vector<uint8_t> one, four;
  PanoramaView v{Quaternion::Euler(12, 200, 5), 70, 160, 90};
  ASSERT_TRUE(ReprojectPanorama(src, v, one, 1));
  ASSERT_TRUE(ReprojectPanorama(src, v, four, 4));
  EXPECT_EQ(one, four);
  // Panoramas that are not 2:1, down to a single pixel, still give a picture.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 7}, std::pair{1000, 10}}) {
    Texture odd(w, h);
    std::fill(odd.Pixels().begin(), odd.Pixels().end(), uint8_t{77});
    ASSERT_TRUE(ReprojectPanorama({odd.Pixels().data(), w, h}, v, one, 2));
    EXPECT_TRUE(std::all_of(one.begin(), one.end(), [](uint8_t b) { return b == 77; }));
  }
}

class SkyboxScene : public testing::UiFixture {
 protected:
  SkyboxScene() {
    RegisterScene3dComponents(rt.registry());
    Build(R"({"name":"Rig","components":[{"type":"Transform3D"}],"children":[
      {"name":"Cam","tag":"InteriorCamera","components":[{"type":"Camera"},{"type":"Skybox","material":"Pano"}]}]})");
    view = Build(R"({"name":"Interior","rect":{"sizeDelta":[101,57]},
      "components":[{"type":"RawImage"},{"type":"SkyboxImage","camera":"InteriorCamera"}]})");
    material = MaterialLibrary::Of(rt).Get("Pano");
    cam = Camera::FindWithTag(rt, "InteriorCamera");
  }
  Cell CentreCell() {
    auto tex = view->GetComponent<RawImage>()->texture();
    if (!tex) return {-1, -1};
    return CellAt(tex->rgba, tex->width, tex->width / 2, tex->height / 2);
  }
  Object* view = nullptr;
  std::shared_ptr<Material> material;
  Camera* cam = nullptr;
};

TEST_F(SkyboxScene, ImageFollowsTheCameraAndRedrawsOnlyOnChange) {
  ASSERT_TRUE(cam);
  TextureHandle pano = TextureHandle::Create(GridPanorama());
  material->SetMainTexture(pano);
  cam->transform().SetLocalEulerAngles({-15, 15, 0});
  Frame();
  auto* sky = view->GetComponent<SkyboxImage>();
  auto tex = view->GetComponent<RawImage>()->texture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 101);
  EXPECT_EQ(tex->height, 57);
  EXPECT_EQ(CentreCell(), (Cell{6, 2}));
  int draws = sky->drawCount();
  Frames(3);
  EXPECT_EQ(sky->drawCount(), draws);
  // Turning the parent turns the camera's world view.
  Transform3D::Of(*cam->gameObject()->parent()).SetLocalEulerAngles({0, 90, 0});
  Frame();
  EXPECT_EQ(CentreCell(), (Cell{9, 2}));
  cam->SetFieldOfView(20);
  Frame();
  EXPECT_EQ(sky->drawCount(), draws + 2);
  // A destroyed panorama leaves the image without a texture.
  pano.Destroy();
  Frame();
  EXPECT_FALSE(view->GetComponent<RawImage>()->texture());
  material->SetMainTexture(TextureHandle::Create(GridPanorama()));
  Frame();
  EXPECT_EQ(CentreCell(), (Cell{9, 2}));
}

}  // namespace
}  // namespace varko
