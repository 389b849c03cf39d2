#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene3d/Quaternion.h"

namespace varko {

// What a camera inside a sky-box sees of an equirectangular panorama. The panorama is mapped as
// the engine's panoramic sky-box maps it: the image centre looks along +X, +Z (yaw 0) lies a
// quarter of the width from the left, yaw grows to the right; the top row is straight up.
struct PanoramaView {
  Quaternion rotation;          // the camera's world rotation
  float verticalFov = 60;       // degrees
  int width = 0, height = 0;    // output pixels; the aspect follows them
};

struct PanoramaSource {
  const uint8_t* rgba = nullptr;  // straight RGBA rows, top to bottom
  int width = 0, height = 0;
};

// The direction (world space, not normalised) seen at output pixel centre (px, py).
Vector3 PanoramaRay(const PanoramaView& view, float px, float py);
// The panorama position (pixels, centres at .5) that a world direction falls on.
void PanoramaLookup(Vector3 direction, int panoramaWidth, int panoramaHeight, float& fx, float& fy);

// Draws the view into `out` (width x height x 4 bytes, resized as needed), bilinear, rows split
// over `threads` workers (1: on the calling thread). False when the source or the size is empty.
bool ReprojectPanorama(const PanoramaSource& source, const PanoramaView& view, std::vector<uint8_t>& out,
                       int threads = 1);

// A plain bilinear scale of the whole source to width x height: the baseline that the
// reprojection is measured against.
void BilinearResize(const PanoramaSource& source, int width, int height, std::vector<uint8_t>& out);

}  // namespace varko
