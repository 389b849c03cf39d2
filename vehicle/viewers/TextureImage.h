#pragma once

#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"

namespace varko {

class AspectRatioFitter;
class RawImage;

// The texture a RawImage shows, kept as its handle so that owners can ask whether the image
// shows a given texture, and so that a destroyed texture stops showing (checked every frame).
class TextureImage : public Component {
 public:
  // The object's TextureImage, added beside its RawImage when it has none.
  static TextureImage& Of(Object& object);

  void Show(const platform::media::TextureHandle& texture);
  void Clear() { Show({}); }
  const platform::media::TextureHandle& texture() const { return _texture; }
  // The image shows this (living) texture.
  bool Shows(const platform::media::TextureHandle& texture) const { return texture && _texture.SameAsset(texture); }
  // Width / height of a texture, 1 for none.
  static float AspectOf(const platform::media::TextureHandle& texture);
  // Shows the texture and gives the object's aspect-ratio keeper its shape.
  void ShowWithAspect(const platform::media::TextureHandle& texture);

 protected:
  void LateUpdate() override;

 private:
  platform::media::TextureHandle _texture;
  bool _showing = false;
};

}  // namespace varko
