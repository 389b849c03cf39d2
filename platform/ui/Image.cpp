/*
 * Reads an image's settings from scene values, keeping them in range, and can size its rect to the
 * picture it shows.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/SceneRead.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void Image::Load(const SceneValues& v) {
  Graphic::Load(v);
  _sprite = ReadString(v, "sprite", _sprite);
  type = ReadEnum(v, "imageType", type,
                  {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Tiled", Type::Tiled}, {"Filled", Type::Filled}});
  fillMethod = ReadEnum(v, "fillMethod", fillMethod,
                        {{"Horizontal", FillMethod::Horizontal},
                         {"Vertical", FillMethod::Vertical},
                         {"Radial360", FillMethod::Radial360}});
  fillOrigin = ReadInt(v, "fillOrigin", fillOrigin);
  fillClockwise = ReadBool(v, "fillClockwise", fillClockwise);
  // The setter keeps the loaded amount within 0 to 1.
  SetFillAmount(ReadFloat(v, "fillAmount", _fillAmount));
  preserveAspect = ReadBool(v, "preserveAspect", preserveAspect);
  cornerRadius = std::max(0.0f, ReadFloat(v, "cornerRadius", cornerRadius));
  elevation = std::clamp(ReadInt(v, "elevation", elevation), 0, 3);
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  Vec2 size{};
  // A valid texture wins over the sprite name.
  if (_texture && _texture->Valid()) {
    size = {static_cast<float>(_texture->width), static_cast<float>(_texture->height)};
  } else if (!_sprite.empty()) {
    auto s = UiSystem::Of(runtime()).resources().SpriteSize(_sprite);
    // When no size is found, the rect stays as it was.
    if (!s) return;
    size = *s;
  } else {
    return;
  }
  auto& rt = object().rect();
  // The size delta is added to the span between the anchors, so the anchors are brought together
  // first; otherwise a stretched image would come out larger than its picture.
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = size;
}

}  // namespace varko
