/*
 * Renders a synthetic floor, sky and vehicle into a pixel buffer on the CPU. The sky and floor are
 * written straight into the pixels row by row, then cairo wraps the same buffer and draws the
 * grid, shadow, vehicle faces and label over them in that order. There is no depth buffer: what is
 * drawn later covers what came before, so the vehicle's faces are collected first and sorted from
 * far to near. World points pass through Projector and are cut at the near plane before they
 * become cairo paths. The RGBA variant reorders the finished bytes in place, and OrbitCamera only
 * builds a camera to pass to either renderer.
 */
#include "platform/ar/SyntheticScene.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>

namespace varko::ar {

namespace {

constexpr float PI = 3.14159265358979f;

// Pinhole camera with x right, y up and z forward in camera space. `inverse` must be the inverse
// of the camera's unit rotation, and fx, fy, cx and cy are in pixels.
struct Projector {
  Vector3 position;
  Quaternion inverse;
  float fx, fy, cx, cy;
  float nearZ = 0.05f;

  Vector3 ToCamera(Vector3 world) const { return inverse * (world - position); }
  // Screen pixel of a camera-space point in front of the near plane.
  void Screen(Vector3 c, double& x, double& y) const {
    // Dividing by c.z needs a point already cut by ClipNear, which leaves z at about nearZ or
    // more. The y term is subtracted because picture rows grow downwards while camera y grows
    // upwards.
    x = cx + fx * c.x / c.z;
    y = cy - fy * c.y / c.z;
  }
};

// A polygon cut to the part in front of the near plane, in camera space.
std::vector<Vector3> ClipNear(const Projector& p, const std::vector<Vector3>& world, bool closed) {
  // Walks the edges once, keeping each vertex in front of the plane and adding a point wherever an
  // edge crosses it. Input wholly behind the plane gives an empty result.
  std::vector<Vector3> out;
  const size_t n = world.size();
  out.reserve(n + 2);
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = p.ToCamera(world[i]);
    if (a.z >= p.nearZ) out.push_back(a);
    // An open line has no edge from its last point back to its first.
    if (!closed && i + 1 == n) break;
    Vector3 b = p.ToCamera(world[(i + 1) % n]);
    if ((a.z >= p.nearZ) != (b.z >= p.nearZ)) {
      // The ends lie on different sides, so the divisor cannot be zero. With a.z = -0.95 and b.z =
      // 1.05, t = (0.05 + 0.95) / 2 = 0.5, the middle of the edge.
      float t = (p.nearZ - a.z) / (b.z - a.z);
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

bool PathOf(cairo_t* cr, const Projector& p, const std::vector<Vector3>& world, bool closed) {
  auto pts = ClipNear(p, world, closed);
  // Returns before touching cairo's path, so on false the caller must skip its fill; otherwise it
  // would act on whatever path was there.
  if (pts.size() < 2) return false;
  cairo_new_path(cr);
  for (const Vector3& c : pts) {
    double x, y;
    p.Screen(c, x, y);
    // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move.
    cairo_line_to(cr, x, y);
  }
  if (closed) cairo_close_path(cr);
  return true;
}

// A line segment cut to the part in front of the near plane, added to the current path.
void AddSegment(cairo_t* cr, const Projector& p, Vector3 a, Vector3 b) {
  auto pts = ClipNear(p, {a, b}, false);
  if (pts.size() < 2) return;
  double x, y;
  p.Screen(pts[0], x, y);
  cairo_move_to(cr, x, y);
  p.Screen(pts[1], x, y);
  cairo_line_to(cr, x, y);
}

// n pixels of one colour (wchar_t is 32 bits here: the C library's vectorised fill).
void Fill(uint32_t* row, int n, uint32_t colour) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  // A count of zero is normal here: a row split at its very edge leaves one side empty.
  if (n > 0) std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(colour), static_cast<size_t>(n));
}

struct Face {
  std::vector<Vector3> points;  // world
  Color color;
  float depth = 0;
};

// Expects a unit normal. The factor runs from 0.55 for a face turned away from the light to 1 for
// one facing it; a face pointing straight up gets about 0.93. Alpha is kept.
Color Shade(Color c, Vector3 normal) {
  const Vector3 light = Vector3{0.35f, 0.85f, 0.4f}.Normalized();
  float k = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(normal, light));
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Vector3 Centroid(const std::vector<Vector3>& pts) {
  Vector3 s = Vector3::Zero();
  for (auto& q : pts) s += q;
  return s / static_cast<float>(pts.size());
}

// Adds a flat polygon if its outer side faces the eye. Callers need not care about winding,
// because the normal is turned away from vehicleCentre; that point must therefore lie on the inner
// side of the face.
void AddFace(std::vector<Face>& faces, std::vector<Vector3> pts, Color color, Vector3 vehicleCentre, Vector3 eye) {
  if (pts.size() < 3) return;
  Vector3 c = Centroid(pts);
  Vector3 n = Vector3::Cross(pts[1] - pts[0], pts[2] - pts[0]);
  // The first three points may lie on one line or coincide, which gives no normal, so a polygon
  // with a fourth point tries another corner.
  if (n.Magnitude() < 1e-9f && pts.size() > 3) n = Vector3::Cross(pts[2] - pts[0], pts[3] - pts[0]);
  n = n.Normalized();
  if (Vector3::Dot(n, c - vehicleCentre) < 0) n = -n;
  // Drops faces seen from behind or exactly edge-on. This also keeps the far side of the body out
  // of the depth sort.
  if (Vector3::Dot(n, eye - c) <= 0) return;
  faces.push_back({std::move(pts), Shade(color, n), Vector3::Distance(c, eye)});
}

// Builds the vehicle in local metres, with the origin on the ground at its centre and the front
// towards +Z, and lets W turn and move each point into the world. Sizes are clamped first, so
// extreme values still give a bounded shape, and the wheelbase cannot exceed the length.
void VehicleFaces(const SyntheticVehicle& v, Vector3 eye, std::vector<Face>& faces) {
  const float L = std::clamp(v.length, 0.5f, 30.0f), H = std::clamp(v.height, 0.3f, 10.0f);
  const float BW = std::clamp(v.width + 0.265f, 0.5f, 10.0f), E = std::clamp(v.wheelbase, 0.2f, L);
  const Quaternion rot = Quaternion::AngleAxis(v.yaw, Vector3::Up());
  auto W = [&](float x, float y, float z) { return v.position + rot * Vector3{x, y, z}; };
  const Vector3 centre = W(0, H * 0.45f, 0);
  // Side profile, rear bottom to front bottom over the roof: (z, y) as fractions of L and H.
  static const float profile[][2] = {{-0.50f, 0.20f}, {-0.50f, 0.50f}, {-0.46f, 0.56f}, {-0.34f, 0.60f},
                                     {-0.24f, 0.92f}, {-0.17f, 0.98f}, {0.07f, 0.98f},  {0.13f, 0.93f},
                                     {0.28f, 0.62f},  {0.46f, 0.56f},  {0.50f, 0.47f},  {0.50f, 0.20f}};
  constexpr int N = 12;
  // Full width up to 0.60 of the height, then narrowing linearly to 84 % at 0.98. With BW = 1.865
  // the half width goes from 0.9325 to about 0.783 at the roof.
  auto halfWidth = [&](float yFraction) {
    float over = std::max(0.0f, yFraction - 0.60f) / 0.38f;
    return BW / 2 * (1 - 0.16f * over);
  };
  const Color body = v.color;
  const Color glass{0.10f, 0.13f, 0.17f, 1};
  const Color dark{0.08f, 0.08f, 0.08f, 1};
  for (int side = -1; side <= 1; side += 2) {
    std::vector<Vector3> lower;
    // The side is split along the line between profile points 3 and 8. Both polygons use these two
    // points, so the painted part and the glass meet without a gap; a change to the profile must
    // keep these indices in step.
    for (int i : {0, 1, 2, 3, 8, 9, 10, 11})
      lower.push_back(W(side * halfWidth(profile[i][1]), profile[i][1] * H, profile[i][0] * L));
    AddFace(faces, lower, body, centre, eye);
    std::vector<Vector3> upper;
    for (int i = 3; i <= 8; ++i) upper.push_back(W(side * halfWidth(profile[i][1]), profile[i][1] * H, profile[i][0] * L));
    AddFace(faces, upper, glass, centre, eye);
  }
  // Sweeps each profile edge across the vehicle's width. Edges 3 and 7 are the sloping rear and
  // front windows, and the last edge, from point 11 back to point 0, closes the underside.
  for (int i = 0; i < N; ++i) {
    const float* a = profile[i];
    const float* b = profile[(i + 1) % N];
    Color c = (i == 3 || i == 7) ? glass : (i == N - 1 ? dark : body);
    AddFace(faces,
            {W(-halfWidth(a[1]), a[1] * H, a[0] * L), W(halfWidth(a[1]), a[1] * H, a[0] * L),
             W(halfWidth(b[1]), b[1] * H, b[0] * L), W(-halfWidth(b[1]), b[1] * H, b[0] * L)},
            c, centre, eye);
  }
  // Lights on the front and the back.
  for (int side = -1; side <= 1; side += 2) {
    const float x0 = side * BW * 0.22f, x1 = side * BW * 0.42f;
    AddFace(faces, {W(x0, 0.36f * H, 0.503f * L), W(x1, 0.36f * H, 0.503f * L), W(x1, 0.44f * H, 0.503f * L), W(x0, 0.44f * H, 0.503f * L)},
            Color{0.95f, 0.93f, 0.80f, 1}, centre, eye);
    AddFace(faces, {W(x0, 0.38f * H, -0.503f * L), W(x1, 0.38f * H, -0.503f * L), W(x1, 0.47f * H, -0.503f * L), W(x0, 0.47f * H, -0.503f * L)},
            Color{0.75f, 0.05f, 0.05f, 1}, centre, eye);
  }
  // Wheels: a tyre and a rim on each side at both axles.
  const float r = std::clamp(0.2f * H, 0.15f, 0.45f);
  for (int side = -1; side <= 1; side += 2)
    for (int axle = -1; axle <= 1; axle += 2) {
      for (int layer = 0; layer < 2; ++layer) {
        // The rim uses the tyre's centre at height r, so the larger disc just touches the ground.
        // For H = 1.68, r is 0.336 and the rim's radius about 0.185.
        const float rr = layer == 0 ? r : r * 0.55f;
        const float x = side * (BW / 2 + 0.01f + layer * 0.005f);
        std::vector<Vector3> disc;
        for (int k = 0; k < 16; ++k) {
          float t = k * 2 * PI / 16;
          disc.push_back(W(x, r + rr * std::sin(t), axle * E / 2 + rr * std::cos(t)));
        }
        // Wheels bypass AddFace: their outward normal is known from the side, their colours stay
        // unshaded, and their depth is adjusted below.
        Face f{disc, layer == 0 ? dark : Color{0.62f, 0.63f, 0.65f, 1}, 0};
        Vector3 c = Centroid(disc);
        Vector3 n = (rot * Vector3{static_cast<float>(side), 0, 0});
        if (Vector3::Dot(n, eye - c) <= 0) continue;
        // The rim is drawn just after its tyre.
        f.depth = Vector3::Distance(c, eye) - layer * 1e-3f;
        faces.push_back(std::move(f));
      }
    }
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

}  // namespace

bool RenderSyntheticScene(const SyntheticScene& scene, const SyntheticCamera& camera, std::vector<uint8_t>& bgra,
                          const std::string& cornerLabel) {
  const int w = camera.width, h = camera.height;
  // Failing here leaves the caller's buffer untouched. The side limit also bounds the allocation
  // and keeps the stride w * 4 well inside an int.
  if (w <= 0 || h <= 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) return false;
  const Quaternion q = camera.rotation.Normalized();
  if (!Finite(camera.position) || !std::isfinite(q.w) || !std::isfinite(scene.floorY)) return false;
  // A field of view that is not finite falls back to 60 rather than failing. The test must come
  // before the clamp, since std::clamp passes NaN through.
  const float fov = std::clamp(std::isfinite(camera.verticalFov) ? camera.verticalFov : 60.0f, 1.0f, 170.0f);
  bgra.resize(static_cast<size_t>(w) * h * 4);

  // fov * PI / 360 is half the angle in radians. Scaling tanX by the aspect ratio makes fx equal
  // fy, so pixels are square: 640 x 480 at 60 degrees gives about 415.7 for both.
  const float tanY = std::tan(fov * PI / 360), tanX = tanY * w / h;
  Projector p{camera.position, q.Inverse(), (w / 2.0f) / tanX, (h / 2.0f) / tanY, w / 2.0f, h / 2.0f};

  // Sky and floor, row by row: a pixel sees the floor where its ray's height change has the sign
  // that leads from the camera's height to the floor's; the ray's y is linear across the picture.
  const Vector3 right = q * Vector3::Right(), up = q * Vector3::Up(), fwd = q * Vector3::Forward();
  const float below = scene.floorY - camera.position.y;
  auto* px = reinterpret_cast<uint32_t*>(bgra.data());
  const uint32_t floorColour = 0xFF000000u | (148u << 16) | (145u << 8) | 138u;
  for (int y = 0; y < h; ++y) {
    // Rays pass through pixel centres, hence the half-pixel offset; the top row gets the largest
    // vy.
    const float vy = (1 - (y + 0.5f) * 2 / h) * tanY;
    // ray.y(u) = a * u + b, u in [-tanX, tanX] across the row.
    const float a = right.y, b = up.y * vy + fwd.y;
    const float t = std::clamp(static_cast<float>(y) / h, 0.0f, 1.0f);
    const uint32_t sky = 0xFF000000u | (static_cast<uint32_t>(196 + 30 * t) << 16) |
                         (static_cast<uint32_t>(210 + 22 * t) << 8) | static_cast<uint32_t>(226 + 14 * t);
    uint32_t* row = px + static_cast<size_t>(y) * w;
    auto seesFloor = [&](float u) { float ry = a * u + b; return below < 0 ? ry < 0 : ry > 0; };
    // The centres of the first and last pixels: a pixel is 2 * tanX / w wide, so its half is tanX
    // / w.
    const float u0 = -tanX + tanX / w, u1 = tanX - tanX / w;
    const bool f0 = seesFloor(u0), f1 = seesFloor(u1);
    // The ray's height is linear in u, so equal answers at both ends hold for the whole row. This
    // is the usual case for a camera without roll.
    if (f0 == f1) {
      Fill(row, w, f0 ? floorColour : sky);
      continue;
    }
    // One crossing: where a * u + b = 0.
    float uc = std::fabs(a) > 1e-12f ? -b / a : 0;
    // Converts the crossing from [-tanX, tanX] to pixels, so uc = 0 lands at w / 2. Clamping
    // before the rounding keeps both fills inside the row.
    const float at = std::clamp((uc + tanX) / (2 * tanX) * w, 0.0f, static_cast<float>(w));
    int xc = std::clamp(static_cast<int>(std::lround(at)), 0, w);
    Fill(row, xc, f0 ? floorColour : sky);
    Fill(row + xc, w - xc, f1 ? floorColour : sky);
  }

  // Cairo borrows this memory, so `bgra` must not be resized while the surface lives. The direct
  // pixel writes come before the surface exists, so cairo needs no notice of them.
  SurfacePtr surface(cairo_image_surface_create_for_data(bgra.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4),
                     cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  ContextPtr context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();

  // The floor's 1 m grid around the camera, fixed in the world: one path, stroked once (a stroke
  // per line would composite the whole picture 42 times).
  const int range = 10;
  // Rounding to whole metres keeps the lines on the same world coordinates as the camera moves: x
  // = 2.6 gives 3 and lines from -7 to 13.
  const float gx = std::round(camera.position.x), gz = std::round(camera.position.z);
  cairo_set_source_rgba(cr, 0.35, 0.34, 0.32, 0.35);
  cairo_set_line_width(cr, std::max(1.0, w / 450.0));
  cairo_new_path(cr);
  for (int i = -range; i <= range; ++i) {
    AddSegment(cr, p, {gx + i, scene.floorY, gz - range}, {gx + i, scene.floorY, gz + range});
    AddSegment(cr, p, {gx - range, scene.floorY, gz + i}, {gx + range, scene.floorY, gz + i});
  }
  cairo_stroke(cr);

  // A vehicle whose position or yaw is not finite is left out, and the rest of the picture still
  // succeeds.
  if (scene.vehicle && Finite(scene.vehicle->position) && std::isfinite(scene.vehicle->yaw)) {
    SyntheticVehicle v = *scene.vehicle;
    // The vehicle stands on the floor whatever height its position gives; the change is made on a
    // copy.
    v.position.y = scene.floorY;
    const Quaternion rot = Quaternion::AngleAxis(v.yaw, Vector3::Up());
    // Half sizes of the shadow, clamped as in VehicleFaces so that both agree. Against the body's
    // 0.5 they reach a little further: 2.47 m instead of 2.33 m for a length of 4.661.
    const float L = std::clamp(v.length, 0.5f, 30.0f) * 0.53f, B = std::clamp(v.width + 0.265f, 0.5f, 10.0f) * 0.56f;
    std::vector<Vector3> shadow;
    for (auto [x, z] : {std::pair{-B, -L}, {B, -L}, {B, L}, {-B, L}})
      shadow.push_back(v.position + rot * Vector3{x, 0.002f, z});
    if (PathOf(cr, p, shadow, true)) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
      cairo_fill(cr);
    }
    std::vector<Face> faces;
    VehicleFaces(v, camera.position, faces);
    // Farthest first, so nearer faces paint over farther ones. The stable sort keeps faces of
    // equal depth in the order they were added.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
    for (const Face& f : faces) {
      if (!PathOf(cr, p, f.points, true)) continue;
      cairo_set_source_rgb(cr, f.color.r, f.color.g, f.color.b);
      cairo_fill(cr);
    }
  }

  if (!cornerLabel.empty()) {
    const double size = std::max(9.0, h * 0.055);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, cornerLabel.c_str(), &e);
    const double pad = size * 0.35;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    // The box follows the text's advance, with padding on both sides. At h = 480 the font size is
    // 26.4 and the padding 9.24, so the box is about 45 pixels high.
    cairo_rectangle(cr, 0, 0, e.x_advance + 2 * pad, size + 2 * pad);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, pad, pad + size * 0.85);
    cairo_show_text(cr, cornerLabel.c_str());
  }
  // Completes pending drawing into `bgra` before the caller reads it.
  cairo_surface_flush(surface.get());
  return true;
}

bool RenderSyntheticSceneRgba(const SyntheticScene& scene, const SyntheticCamera& camera, std::vector<uint8_t>& rgba,
                              const std::string& cornerLabel) {
  // The caller's buffer first holds the BGRA picture, so no second one is needed.
  if (!RenderSyntheticScene(scene, camera, rgba, cornerLabel)) return false;
  // Opaque pixels: swap blue and red in place, a word at a time.
  const size_t n = rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    uint32_t v;
    std::memcpy(&v, rgba.data() + i * 4, 4);
    // On a little-endian machine 0xFF112233 becomes 0xFF332211, stored as the bytes 11 22 33 FF.
    // Alpha is 255 throughout, so cairo's premultiplied colours are already straight ones.
    v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    std::memcpy(rgba.data() + i * 4, &v, 4);
  }
  return true;
}

SyntheticCamera OrbitCamera(const SyntheticVehicle& vehicle, float angle, float distance, float height, int width,
                            int pictureHeight, float verticalFov) {
  SyntheticCamera c;
  // Angle 0 looks at the front; subtracting the angle from the yaw makes the circle turn with the
  // vehicle.
  const Vector3 dir = Quaternion::AngleAxis(vehicle.yaw - angle, Vector3::Up()) * Vector3::Forward();
  const Vector3 target = vehicle.position + Vector3{0, 0.4f * vehicle.height, 0};
  // Height counts from vehicle.position.y, while the renderer puts the vehicle at floorY; the two
  // must match for the aim to hold.
  c.position = vehicle.position + dir * distance + Vector3{0, height, 0};
  c.rotation = Quaternion::LookRotation(target - c.position);
  c.verticalFov = verticalFov;
  c.width = width;
  c.height = pictureHeight;
  return c;
}

}  // namespace varko::ar
