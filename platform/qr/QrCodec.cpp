// Turns text into a QR picture and reads codes back out of RGBA or grey pixels through zxing-cpp.
// Both decoders check the picture's size, wrap the caller's pixels in an ImageView, share Read for
// the scan and then rewrite the format names with SnakeName. Nothing is kept between calls. The
// define has to stand ahead of the ZXing headers, which look at it to choose the type their text
// functions use.
#define ZX_USE_UTF8 1
#include "platform/qr/QrCodec.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

namespace varko::qr {

namespace {
std::vector<DecodedCode> Read(const ZXing::ImageView& view) {
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  std::vector<DecodedCode> found;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    found.push_back({ZXing::ToString(result.format()), result.text()});
  }
  return found;
}

// zxing-cpp names its formats in camel case ("QRCode"); the reader's callers know the names in
// upper snake case ("QR_CODE").
std::string SnakeName(const std::string& name) {
  // A table is needed because the loop below only upper-cases and swaps separators: it would make
  // "DATAMATRIX" of "DataMatrix".
  if (name == "QRCode") return "QR_CODE";
  if (name == "MicroQRCode") return "MICRO_QR_CODE";
  if (name == "DataMatrix") return "DATA_MATRIX";
  if (name == "DataBar") return "RSS_14";
  if (name == "DataBarExpanded") return "RSS_EXPANDED";
  if (name == "EAN-13") return "EAN_13";
  if (name == "EAN-8") return "EAN_8";
  if (name == "UPC-A") return "UPC_A";
  if (name == "UPC-E") return "UPC_E";
  std::string out;
  for (char c : name) out += (c == '-' || c == ' ') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

PixelImage QrCodec::Encode(const std::string& text, int size) {
  PixelImage image;
  if (size <= 0) return image;
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(4);
    ZXing::BitMatrix matrix = writer.encode(text, size, size);
    image.width = matrix.width();
    image.height = matrix.height();
    // Starting from opaque white means that only dark modules are written and alpha stays 255.
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (!matrix.get(x, y)) continue;
        uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        p[0] = p[1] = p[2] = 0;
      }
  } catch (const std::exception&) {
    // Dropping the local picture keeps a half-filled one from reaching the caller.
    return PixelImage{};
  }
  return image;
}

std::vector<DecodedCode> QrCodec::Decode(const PixelImage& image) {
  if (!image.Valid()) return {};
  // RGBX makes the reader skip the fourth byte, so alpha has no say in what is read.
  auto found = Read(ZXing::ImageView(image.rgba.data(), image.width, image.height, ZXing::ImageFormat::RGBX));
  for (auto& code : found) code.type = SnakeName(code.type);
  return found;
}

std::vector<DecodedCode> QrCodec::DecodeLuminance(const std::vector<uint8_t>& grey, int width, int height) {
  // The product is taken in size_t so that large sides do not overflow int; a longer buffer is
  // accepted.
  if (width <= 0 || height <= 0 || grey.size() < static_cast<size_t>(width) * height) return {};
  auto found = Read(ZXing::ImageView(grey.data(), width, height, ZXing::ImageFormat::Lum));
  for (auto& code : found) code.type = SnakeName(code.type);
  return found;
}

}  // namespace varko::qr
