/*
 * Checks QrCodec in both directions: a code it draws is saved as a PNG and read by the zbarimg
 * tool, then placed in a camera-sized frame and read back by Decode. The outside reader matters
 * because an encoder and decoder sharing the same mistake would still agree with each other.
 * Pictures without a code and a size of zero must give empty results.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/camera/SimulatedCamera.h"
#include "platform/media/ImageCodec.h"
#include "platform/qr/QrCodec.h"

namespace varko::qr {
namespace {

std::string RunCommand(const std::string& command) {
  // The unique_ptr calls pclose on every way out, which also waits for the command to end.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

TEST(QrCodec, ACodeDrawnHereIsReadByAnIndependentDecoderAndBackFromACameraFrame) {
  const std::string text = "varko_register-Zx81Qp0Lm2Nb3Vc4Tr5Y";
  PixelImage qr = QrCodec::Encode(text, 300);
  ASSERT_TRUE(qr.Valid());
  const auto file = std::filesystem::temp_directory_path() / ("qr-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(platform::media::ImageCodec::SavePngFile(platform::media::Texture(qr.width, qr.height, qr.rgba), file).ok());
  if (std::filesystem::exists("/usr/bin/zbarimg")) {
    // With --raw the tool prints just the text and a line end, hence the added "\n".
    EXPECT_EQ(RunCommand("/usr/bin/zbarimg --quiet --raw '" + file.string() + "'"), text + "\n");
  } else {
    ADD_FAILURE() << "zbarimg (zbar-tools) is missing: scripts/setup installs it";
  }
  std::filesystem::remove(file);

  // Small in a 1280x720 preview frame, as the reader gets it.
  PixelImage frame = camera::SimulatedCamera::Letterbox(camera::SimulatedCamera::Letterbox(qr, 1600, 1200), 1280, 720);
  auto codes = QrCodec::Decode(frame);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].type, "QR_CODE");
  EXPECT_EQ(codes[0].text, text);
}

TEST(QrCodec, APictureWithoutACodeGivesNothing) {
  // An empty source picture leaves a frame of full size with no code in it.
  PixelImage blank = camera::SimulatedCamera::Letterbox(PixelImage{}, 1280, 720);
  EXPECT_TRUE(QrCodec::Decode(blank).empty());
  EXPECT_TRUE(QrCodec::Decode(PixelImage{}).empty());
  // A size of zero gives an invalid image, which callers can tell by Valid().
  EXPECT_FALSE(QrCodec::Encode("x", 0).Valid());
}

}  // namespace
}  // namespace varko::qr
