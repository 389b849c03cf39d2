#pragma once

#include "platform/runtime/Component.h"

namespace varko {

// Two bars comparing the reference (FIPE) price with the asking price; the larger of the two
// fills its bar, and each bar's marker and label stand at the top of its fill.
class VehicleFipeControl : public Component {
 public:
  // Height of a full bar, in canvas units.
  static constexpr float FULL_HEIGHT = 200;

  // Both values 0 (or a non-positive scale) leave the bars empty.
  void Initialize(float fipeValue, float vehicleValue);

 private:
  void SetBar(const char* path, float value, float scale);
};

}  // namespace varko
