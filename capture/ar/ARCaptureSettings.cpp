/*
 * Applies the server's capture tolerances over the held ones, field by field.
 */
#include "capture/ar/ARCaptureSettings.h"

#include <cmath>

namespace varko {

namespace {
void Keep(float& field, double value) {
  // A NaN or infinite value fails the first test, and zero or less the second.
  if (std::isfinite(value) && value > 0) field = static_cast<float>(value);
}
}  // namespace

void ARCaptureSettings::SetSettings(const DatabaseModel::ARSettings& s) {
  // Division by 1000 turns 750 ms into 0.75 s.
  Keep(_TIME_TO_TAKE_A_PHOTO, s.time_to_take_a_photo / 1000.0);
  Keep(_CAMERA_HEIGHT_PHOTO, s.camera_photo_height / 1000.0);
  Keep(_LIMIT_CAMERA_DISTANCE, s.margin_camera_distance / 1000.0);
  Keep(_LIMIT_CAMERA_HEIGHT, s.margin_camera_height / 1000.0);
  Keep(_LIMIT_CAMERA_VERTICAL_ANGLE, s.margin_camera_vertical_angle);
  Keep(_LIMIT_CAMERA_HORIZONTAL_ANGLE, s.margin_camera_horizontal_angle);
}

}  // namespace varko
