#pragma once

#include <string>
#include <vector>

#include "platform/ui/PixelImage.h"

namespace varko::qr {

// One code found in a picture: the code type's name ("QR_CODE", "EAN_13", ...) and its text.
struct DecodedCode {
  std::string type;
  std::string text;
};

// QR codes both ways, on zxing-cpp.
class QrCodec {
 public:
  // A QR code of `text` as an opaque RGBA picture `size` pixels square (black modules on white,
  // with a quiet zone); an invalid picture when the text cannot be encoded.
  static PixelImage Encode(const std::string& text, int size);
  // Every code zxing-cpp reads in a picture of straight RGBA pixels (rows top to bottom).
  static std::vector<DecodedCode> Decode(const PixelImage& image);
  // The same on 8-bit grey pixels, `width` x `height`.
  static std::vector<DecodedCode> DecodeLuminance(const std::vector<uint8_t>& grey, int width, int height);
};

}  // namespace varko::qr
