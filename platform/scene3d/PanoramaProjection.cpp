/*
 * Renders a camera's view of an equirectangular panorama by casting a ray through each output
 * pixel and sampling the picture where the ray's longitude and latitude fall. The view is first
 * reduced to a starting ray and two per-pixel steps, which the row loop adds up. Rows are split
 * into bands that write to separate parts of one buffer, so the workers need no lock. The
 * single-ray functions go through the same basis and lookup, so they agree with the drawn picture.
 */
#include "platform/scene3d/PanoramaProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

#include "platform/scene3d/Bilinear.h"

namespace varko {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// atan on [-1, 1] by a minimax polynomial (error below 1e-5 rad, far under a panorama pixel).
inline float AtanUnit(float t) {
  float t2 = t * t;
  return t * (0.99997726f + t2 * (-0.33262347f + t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
}

// Divides the smaller magnitude by the larger to stay in the polynomial's range, then restores the
// octant. For y = 1, x = -1 the ratio 1 gives PI/4, and the negative x turns it into 3 PI/4. Two
// zeros return 0 instead of dividing.
inline float FastAtan2(float y, float x) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float mx = std::max(ax, ay);
  if (mx == 0) return 0;
  float r = AtanUnit(std::min(ax, ay) / mx);
  if (ay > ax) r = PI / 2 - r;
  if (x < 0) r = PI - r;
  return y < 0 ? -r : r;
}

// The panorama position of a direction, in pixels: u from the engine's longitude atan2(z, x), with
// the forward direction (yaw 0) at the picture's centre column, as a spherical camera's front is;
// v from the latitude.
inline void Lookup(float dx, float dy, float dz, float w, float h, float& fx, float& fy) {
  float lon = FastAtan2(dz, dx);
  float lat = FastAtan2(dy, std::sqrt(dx * dx + dz * dz));
  // Direction (0, 0, 1) has longitude PI/2, giving 0.75 - 0.25 = 0.5, the centre. Longitudes from
  // -PI/2 downwards reach 1 or more and wrap to the left edge.
  float u = 0.75f - lon * (0.5f / PI);
  if (u >= 1) u -= 1;
  fx = u * w;
  fy = (0.5f - lat * (1.0f / PI)) * h;
}

struct Basis {
  Vector3 origin, stepX, stepY;  // ray of pixel (0.5, 0.5) and its change per pixel
};

Basis MakeBasis(const PanoramaView& v) {
  // The clamp keeps the tangent finite and above zero. Width and height are divisors here, so both
  // must be positive.
  float fov = std::clamp(v.verticalFov, 0.01f, 179.0f) * PI / 180.0f;
  float th = std::tan(fov / 2), tw = th * static_cast<float>(v.width) / static_cast<float>(v.height);
  Vector3 right = v.rotation * Vector3::Right(), up = v.rotation * Vector3::Up(), fwd = v.rotation * Vector3::Forward();
  Vector3 sx = right * (2 * tw / static_cast<float>(v.width)), sy = up * (-2 * th / static_cast<float>(v.height));
  // From the top-left corner of the view plane, half a step in each direction reaches the first
  // pixel's centre. At 90 degrees and 4 x 2 pixels the steps are 1 long, so it lies 1.5 left and
  // 0.5 up.
  Vector3 origin = fwd + right * -tw + up * th + (sx + sy) * 0.5f;
  return {origin, sx, sy};
}

void Rows(const PanoramaSource& s, const PanoramaView& v, const Basis& b, int y0, int y1, uint8_t* out) {
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  for (int y = y0; y < y1; ++y) {
    // Each row starts afresh from the origin, so rounding from the repeated step stays within a
    // row and the result doesn't depend on the bands.
    Vector3 d = b.origin + b.stepY * static_cast<float>(y);
    uint8_t* row = out + static_cast<size_t>(y) * v.width * 4;
    for (int x = 0; x < v.width; ++x, d += b.stepX) {
      float fx, fy;
      Lookup(d.x, d.y, d.z, w, h, fx, fy);
      bilinear::Sample(s.rgba, s.width, s.height, fx, fy, true, row + x * 4);
    }
  }
}

}  // namespace

Vector3 PanoramaRay(const PanoramaView& view, float px, float py) {
  Basis b = MakeBasis(view);
  return b.origin + b.stepX * (px - 0.5f) + b.stepY * (py - 0.5f);
}

void PanoramaLookup(Vector3 d, int panoramaWidth, int panoramaHeight, float& fx, float& fy) {
  Lookup(d.x, d.y, d.z, static_cast<float>(panoramaWidth), static_cast<float>(panoramaHeight), fx, fy);
}

bool ReprojectPanorama(const PanoramaSource& source, const PanoramaView& view, std::vector<uint8_t>& out,
                       int threads) {
  if (!source.rgba || source.width <= 0 || source.height <= 0 || view.width <= 0 || view.height <= 0) return false;
  out.resize(static_cast<size_t>(view.width) * view.height * 4);
  Basis b = MakeBasis(view);
  // Allows one thread per 16 rows: a height of 100 gets at most 6.
  threads = std::clamp(threads, 1, std::max(1, view.height / 16));
  if (threads == 1) {
    Rows(source, view, b, 0, view.height, out.data());
    return true;
  }
  // The threads join when this vector is destroyed, so the function returns only once their rows
  // are done.
  std::vector<std::jthread> workers;
  int per = (view.height + threads - 1) / threads;
  for (int t = 1; t < threads; ++t) {
    int y0 = t * per, y1 = std::min(view.height, y0 + per);
    // Rounding the band size up can use up the rows early: 1000 rows over 62 threads make bands of
    // 17, and band 59 would start at 1003.
    if (y0 >= y1) continue;
    try {
      workers.emplace_back([&, y0, y1] { Rows(source, view, b, y0, y1, out.data()); });
    } catch (const std::system_error&) {
      Rows(source, view, b, y0, y1, out.data());  // no thread to be had: this one does the rows
    }
  }
  Rows(source, view, b, 0, std::min(per, view.height), out.data());
  return true;
}

void BilinearResize(const PanoramaSource& s, int width, int height, std::vector<uint8_t>& out) {
  // Sized before the source check, so a null source still leaves a buffer of the requested size.
  out.resize(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
  if (!s.rgba || width <= 0 || height <= 0) return;
  float kx = static_cast<float>(s.width) / static_cast<float>(width);
  float ky = static_cast<float>(s.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = out.data() + static_cast<size_t>(y) * width * 4;
    // Maps pixel centres to source positions: halving a width of 4 puts output column 0 at 1.0,
    // midway between source centres 0.5 and 1.5.
    float fy = (static_cast<float>(y) + 0.5f) * ky;
    for (int x = 0; x < width; ++x)
      bilinear::Sample(s.rgba, s.width, s.height, (static_cast<float>(x) + 0.5f) * kx, fy, false, row + x * 4);
  }
}

}  // namespace varko
