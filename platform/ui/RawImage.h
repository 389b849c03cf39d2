#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/PixelImage.h"

namespace varko {

// A texture drawn over the rect, the part of it given by `uvRect` (normalised, y up).
class RawImage : public Graphic {
 public:
  RawImage() { TargetOnlyWhereTouchesAreHandled(); }
  void Load(const SceneValues& v) override;

  const std::shared_ptr<const PixelImage>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<const PixelImage> texture) { _texture = std::move(texture); }
  Rect uvRect{0, 0, 1, 1};

 private:
  std::shared_ptr<const PixelImage> _texture;
};

}  // namespace varko
