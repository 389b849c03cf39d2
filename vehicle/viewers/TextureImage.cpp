/*
 * Shows a texture through the object's RawImage by wrapping its pixels in a PixelImage, and keeps
 * the handle so that the texture can be compared and watched.
 */
#include "vehicle/viewers/TextureImage.h"

#include <memory>

#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/PixelImage.h"
#include "platform/ui/RawImage.h"

namespace varko {

TextureImage& TextureImage::Of(Object& object) {
  if (auto* t = object.GetComponent<TextureImage>()) return *t;
  return *object.AddComponent<TextureImage>();
}

float TextureImage::AspectOf(const platform::media::TextureHandle& texture) {
  if (!texture || texture->Height() <= 0) return 1;
  return static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
}

void TextureImage::Show(const platform::media::TextureHandle& texture) {
  _texture = texture;
  // Remembers that something was put up, so LateUpdate can tell a texture destroyed since then
  // from an image that was empty all along.
  _showing = static_cast<bool>(texture);
  auto* raw = GetComponent<RawImage>();
  if (!raw) return;
  if (!texture) {
    raw->SetTexture(nullptr);
    return;
  }
  auto pixels = std::make_shared<PixelImage>();
  pixels->width = texture->Width();
  pixels->height = texture->Height();
  pixels->rgba = texture->Pixels();
  raw->SetTexture(std::move(pixels));
}

void TextureImage::ShowWithAspect(const platform::media::TextureHandle& texture) {
  Show(texture);
  // Without a texture the fitter keeps its last shape, so clearing the picture does not make the
  // layout jump.
  if (auto* fitter = GetComponent<AspectRatioFitter>(); fitter && texture) fitter->aspectRatio = AspectOf(texture);
}

void TextureImage::LateUpdate() {
  if (_showing && !_texture) {
    _showing = false;
    if (auto* raw = GetComponent<RawImage>()) raw->SetTexture(nullptr);
  }
}

}  // namespace varko
