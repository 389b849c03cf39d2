#pragma once

#include <cmath>
#include <cstdint>

namespace varko::bilinear {

// One RGBA pixel of an 8-bit image of w x h at the continuous position (fx, fy), in pixel units
// with pixel centres at .5; x wraps around when `wrapX` (a panorama's seam), else it is clamped
// like y.
inline void Sample(const uint8_t* rgba, int w, int h, float fx, float fy, bool wrapX, uint8_t* out) {
  float gx = fx - 0.5f, gy = fy - 0.5f;
  float flx = std::floor(gx), fly = std::floor(gy);
  float tx = gx - flx, ty = gy - fly;
  int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly), x1 = x0 + 1, y1 = y0 + 1;
  if (wrapX) {
    x0 %= w;
    if (x0 < 0) x0 += w;
    x1 = x0 + 1 == w ? 0 : x0 + 1;
  } else {
    x0 = x0 < 0 ? 0 : (x0 >= w ? w - 1 : x0);
    x1 = x1 < 0 ? 0 : (x1 >= w ? w - 1 : x1);
  }
  y0 = y0 < 0 ? 0 : (y0 >= h ? h - 1 : y0);
  y1 = y1 < 0 ? 0 : (y1 >= h ? h - 1 : y1);
  const uint8_t* a = rgba + (static_cast<size_t>(y0) * w + x0) * 4;
  const uint8_t* b = rgba + (static_cast<size_t>(y0) * w + x1) * 4;
  const uint8_t* c = rgba + (static_cast<size_t>(y1) * w + x0) * 4;
  const uint8_t* d = rgba + (static_cast<size_t>(y1) * w + x1) * 4;
  float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
  for (int k = 0; k < 4; ++k)
    out[k] = static_cast<uint8_t>(a[k] * wa + b[k] * wb + c[k] * wc + d[k] * wd + 0.5f);
}

}  // namespace varko::bilinear
