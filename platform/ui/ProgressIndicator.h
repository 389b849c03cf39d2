#pragma once

#include "platform/ui/Graphic.h"

namespace varko {

// An indeterminate circular progress indicator: an arc in the graphic's colour that turns and
// grows and shrinks while shown, fitted to the smaller side of its rect. It never takes touches.
class ProgressIndicator : public Graphic {
 public:
  static constexpr float DEFAULT_STROKE = 4;
  static constexpr double TURN_SECONDS = 1.4;

  ProgressIndicator() { raycastTarget = false; }
  void Load(const SceneValues& v) override;

  float strokeWidth = DEFAULT_STROKE;  // canvas units

  // The arc at `seconds` of real time: start angle and sweep, in radians, clockwise from 3 o'clock.
  struct Arc {
    double start;
    double sweep;
  };
  static Arc ArcAt(double seconds);
};

}  // namespace varko
