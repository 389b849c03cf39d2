#include "core/ui/widgets/ImageResize.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void ImageResize::Load(const SceneValues& v) {
  auto it = v.find("ratioResizes");
  if (it == v.end() || !it->is_array()) return;
  for (auto& e : *it) {
    if (!e.is_object()) continue;
    RatioResize r;
    r.ratio = ReadFloat(e, "ratio", r.ratio);
    r.imageSize = ReadVec2(e, "imageSize", r.imageSize);
    r.position = ReadVec2(e, "position", r.position);
    ratioResizes.push_back(r);
  }
}

const ImageResize::RatioResize* ImageResize::Pick(float screenRatio) const {
  const RatioResize* pick = nullptr;
  for (auto& r : ratioResizes)
    if (r.ratio < screenRatio) pick = &r;
  return pick;
}

void ImageResize::Start() {
  Vec2 screen = UiSystem::Of(runtime()).screenSize();
  if (screen.y <= 0) return;
  if (const RatioResize* r = Pick(screen.x / screen.y)) {
    object().rect().anchoredPosition = r->position;
    object().rect().sizeDelta = r->imageSize;
  }
}

}  // namespace varko
