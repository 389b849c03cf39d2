#include "platform/ui/ProgressIndicator.h"

#include <cmath>

#include "platform/ui/SceneRead.h"

namespace varko {

void ProgressIndicator::Load(const SceneValues& v) {
  Graphic::Load(v);
  strokeWidth = std::max(0.5f, ReadFloat(v, "strokeWidth", strokeWidth));
}

ProgressIndicator::Arc ProgressIndicator::ArcAt(double seconds) {
  constexpr double PI = 3.14159265358979323846;
  double phase = std::fmod(std::max(0.0, seconds), TURN_SECONDS) / TURN_SECONDS;
  // The sweep grows from 60 to 270 degrees and back once a turn, eased, while the whole arc turns.
  double grow = 0.5 - 0.5 * std::cos(2 * PI * phase);
  double sweep = (60 + 210 * grow) * PI / 180;
  double start = 2 * PI * phase * 1.5 - PI / 2;
  return {start, sweep};
}

}  // namespace varko
