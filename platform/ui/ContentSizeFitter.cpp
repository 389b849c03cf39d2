/*
 * Reads a fit mode for each axis from scene values; both axes share one lambda, so they accept the
 * same names, with the current mode as fallback.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void ContentSizeFitter::Load(const SceneValues& v) {
  auto read = [&](const char* key, FitMode fallback) {
    return ReadEnum(v, key, fallback,
                    {{"Unconstrained", FitMode::Unconstrained},
                     {"MinSize", FitMode::MinSize},
                     {"PreferredSize", FitMode::PreferredSize}});
  };
  horizontalFit = read("horizontalFit", horizontalFit);
  verticalFit = read("verticalFit", verticalFit);
}

}  // namespace varko
