/*
 * Loads the shared graphic settings and the part of the texture to draw.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/SceneRead.h"

namespace varko {

void RawImage::Load(const SceneValues& v) {
  Graphic::Load(v);
  if (auto it = v.find("uvRect"); it != v.end() && it->is_array() && it->size() == 4) {
    // An entry that is not a number keeps its full-texture value.
    float r[4] = {0, 0, 1, 1};
    for (size_t i = 0; i < 4; ++i)
      if ((*it)[i].is_number()) r[i] = (*it)[i].get<float>();
    uvRect = {r[0], r[1], r[2], r[3]};
  }
}

}  // namespace varko
