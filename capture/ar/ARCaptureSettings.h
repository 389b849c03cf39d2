#pragma once

#include "core/model/AppRecords.h"

namespace varko {

// The AR capture's tolerances in the units it measures with (seconds, metres, degrees), built-in
// defaults until settings from the server are applied.
struct ARCaptureSettings {
  float _TIME_TO_TAKE_A_PHOTO = 0.75f;
  float _CAMERA_HEIGHT_PHOTO = 1.4f;
  float _LIMIT_CAMERA_DISTANCE = 0.05f;
  float _LIMIT_CAMERA_HEIGHT = 0.025f;
  float _LIMIT_CAMERA_VERTICAL_ANGLE = 3;
  float _LIMIT_CAMERA_HORIZONTAL_ANGLE = 6;

  // The server's record (milliseconds, millimetres, degrees) converted; a value that is missing
  // (0), negative or not finite keeps the value held now.
  void SetSettings(const DatabaseModel::ARSettings& settings);
  // Half the horizontal tolerance either side of level: the roll band.
  float RollBand() const { return _LIMIT_CAMERA_HORIZONTAL_ANGLE / 2; }
};

}  // namespace varko
