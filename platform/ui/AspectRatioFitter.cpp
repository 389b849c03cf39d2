/*
 * Reads the fitter's mode and ratio from scene values, passing the current fields as fallbacks.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void AspectRatioFitter::Load(const SceneValues& v) {
  aspectMode = ReadEnum(v, "aspectMode", aspectMode,
                        {{"None", AspectMode::None},
                         {"WidthControlsHeight", AspectMode::WidthControlsHeight},
                         {"HeightControlsWidth", AspectMode::HeightControlsWidth},
                         {"FitInParent", AspectMode::FitInParent},
                         {"EnvelopeParent", AspectMode::EnvelopeParent}});
  aspectRatio = ReadFloat(v, "aspectRatio", aspectRatio);
  // A zero or negative ratio describes no shape, so it becomes 1, a square.
  if (aspectRatio <= 0) aspectRatio = 1;
}

}  // namespace varko
