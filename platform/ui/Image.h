#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/PixelImage.h"

namespace varko {

// A filled rectangle: plain colour, a sprite (by name, from the sprite folder) or a texture,
// tinted by the colour. Filled images show only `fillAmount` of themselves; `cornerRadius`
// (canvas units) rounds the corners.
class Image : public Graphic {
 public:
  Image() { TargetOnlyWhereTouchesAreHandled(); }
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  void Load(const SceneValues& v) override;

  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string name) { _sprite = std::move(name); }
  const std::shared_ptr<const PixelImage>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<const PixelImage> texture) { _texture = std::move(texture); }

  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool fillClockwise = true;
  bool preserveAspect = false;
  float cornerRadius = 0;
  // Elevation level 0-3: a soft shadow under the image (cards 1, bars 2, dialogs 3).
  int elevation = 0;

  // Sizes the rect to the sprite's or texture's pixels, when it has one.
  void SetNativeSize();

 private:
  std::string _sprite;
  std::shared_ptr<const PixelImage> _texture;
  float _fillAmount = 1;
};

}  // namespace varko
