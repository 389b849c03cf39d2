#include "tests/capture/CaptureFixture.h"

#include "capture/QrReaderController.h"
#include "capture/QrReaderView.h"
#include "platform/qr/QrCodec.h"

namespace varko::test {
namespace {

TEST(PairingCodeRule, OnlyThePrefixAtTheStartAndExactlyTwentyLettersOrDigits) {
  struct Case {
    std::string text;
    std::optional<std::string> code;
  };
  const std::string twenty = "AbCdEfGhIj0123456789";
  // Several rows have the right length and fail for one other reason. The prefix is 15 characters,
  // so a valid text has 35; "x" + prefix + 19 is also 35 and fails only because the prefix starts
  // at index 1. In the doubled prefix row, 20 characters follow the first prefix, but "_" and "-"
  // are among them.
  const std::vector<Case> cases = {
      {"varko_register-" + twenty, twenty},
      {"varko_register-" + twenty.substr(1), std::nullopt},               // 19
      {"varko_register-" + twenty + "X", std::nullopt},                   // 21
      {"x" + std::string("varko_register-") + twenty.substr(1), std::nullopt},  // not at the start
      {"other_prefix-" + twenty, std::nullopt},
      {"varko_register-AbCdEfGhIj01234567-9", std::nullopt},               // a symbol
      {"varko_register-AbCdEfGhIj0123456 89", std::nullopt},
      {"varko_register-AbCdEfGhIj012345678\xC3\xA9", std::nullopt},        // a non-ASCII letter
      {"varko_register-varko_register-ABCDE", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(QrReaderController::PairingCode(c.text), c.code) << c.text;
}

// A registration side that counts validations and answers as a test says.
struct CountingRegistration : CaptureRegistrationContract {
  // Codes in order of arrival, repeats included and never cleared, so the size is the total number
  // of validations in a test.
  std::vector<std::string> codes;
  bool answerSuccess = true;
  void SaveCapturedPicture(CaptureCameraType, platform::media::TextureHandle, int, std::function<void()>) override {}
  int Uploaded360ImagesCount() const override { return 0; }
  void CancelCurrent360Upload(bool) override {}
  std::string Exterior360Directory() const override { return "x/"; }
  std::string PanoramicInteriorDirectory() const override { return "x/"; }
  std::string PanoramicInteriorFilename() const override { return "x.jpg"; }
  void ClearPanoramicInterior() override {}
  void QueuePanoramicInterior(std::function<void(bool)>) override {}
  bool StudioMode() const override { return false; }
  // The answer comes inside the call: onResponse runs before Accepted is returned, so the caller's
  // handler must cope with running that early. The last callback is never called.
  ContractAnswer ValidateRegisterCode(const std::string& code, std::function<void(bool, const std::string&)> onResponse,
                                      std::function<void(const std::string&)>) override {
    codes.push_back(code);
    onResponse(answerSuccess, answerSuccess ? "" : "invalid-code");
    return ContractAnswer::Accepted;
  }
};

class QrReader : public CaptureFixture {
 protected:
  // A phone screen holding the client's QR, as the camera sees it.
  void ShowQr(const std::string& text) {
    PixelImage qr = qr::QrCodec::Encode(text, 360);
    ASSERT_TRUE(qr.Valid());
    PixelImage scene = camera::SimulatedCamera::Letterbox(qr, 1600, 1200);
    platform::media::Texture t(scene.width, scene.height, scene.rgba);
    // PNG is lossless, so the QR's edges reach the decoder unblurred. Each call overwrites the
    // same file.
    const auto file = shots / "client-phone.png";
    ASSERT_TRUE(platform::media::ImageCodec::SavePngFile(t, file).ok());
    ASSERT_TRUE(camera->SetPreviewPictureFile(file));
  }
  QrReaderView* View() { return harness->navigator()->GetInterface<QrReaderView>("QrCodeReader"); }
  void OpenReader() {
    capture->OpenQrReader();
    Frames();
    ASSERT_EQ(harness->Screen(), "QrCodeReader");
  }
  // Lets the preview run for `seconds` of real decoding.
  void Watch(double seconds) {
    // The end is measured on the wall clock, not in app time. For 0.5 the condition turns true
    // after 500 ms, and the limit of 2500 ms leaves room for slow frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    harness->RunUntil([&] { return std::chrono::steady_clock::now() >= until; }, 1.0 / 30.0,
                      std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 2000));
  }
  // Lives in the fixture, so it outlasts the app, which TearDown destroys first.
  CountingRegistration registration;
};

TEST_F(QrReader, TheClientsCodeIsDecodedFromTheCameraFrameAndValidatedOnce) {
  harness->app()->Provide<CaptureRegistrationContract>(registration);
  const std::string code = "Zx81Qp0Lm2Nb3Vc4Tr5Y";
  ShowQr("varko_register-" + code);
  OpenReader();
  EXPECT_TRUE(camera->IsPreviewing());
  // Decoding starts after a second.
  harness->Advance(0.5);
  EXPECT_FALSE(View()->barcodeScanner->IsScanning());
  harness->Advance(0.6);
  ASSERT_TRUE(harness->RunUntil([&] { return !registration.codes.empty(); }));
  // The QR stays in view for another half second, so a repeated send would show up as a second
  // entry.
  Watch(0.5);
  EXPECT_EQ(registration.codes, std::vector<std::string>{code});
  EXPECT_EQ(harness->device().vibrations, 1);
  EXPECT_TRUE(capture->QrCodePaired());
  // The camera stops; the wizard's screen opens when the scene has it.
  EXPECT_FALSE(camera->IsPreviewing());
  EXPECT_GT(View()->barcodeScanner->framesDecoded, 0);
}

TEST_F(QrReader, CodesOfAnotherPrefixOrLengthAreNeverSentAndARefusedCodeOnlyOnce) {
  harness->app()->Provide<CaptureRegistrationContract>(registration);
  registration.answerSuccess = false;
  // In order: another prefix, 19 characters, 21 characters, and 20 with a symbol at the end.
  for (const std::string text : {"other-Zx81Qp0Lm2Nb3Vc4Tr5Y", "varko_register-Zx81Qp0Lm2Nb3Vc4Tr5", "varko_register-Zx81Qp0Lm2Nb3Vc4Tr5YY",
                                 "varko_register-Zx81Qp0Lm2Nb3Vc4Tr5!"}) {
    SCOPED_TRACE(text);
    ShowQr(text);
    OpenReader();
    harness->Advance(1.1);
    Watch(0.6);
    EXPECT_TRUE(registration.codes.empty());
    // Leaving the screen must stop the preview; the next round then opens the reader afresh on its
    // own picture.
    harness->navigator()->SetInterface("Home");
    Frames();
    EXPECT_FALSE(camera->IsPreviewing());
  }
  ShowQr("varko_register-Zx81Qp0Lm2Nb3Vc4Tr5Y");
  OpenReader();
  harness->Advance(1.1);
  ASSERT_TRUE(harness->RunUntil([&] { return !registration.codes.empty(); }));
  EXPECT_TRUE(harness->navigator()->isShowingWarningOrConfirm());
  // The warning is closed; the same code held before the camera is not sent a second time.
  harness->PressBack();
  Frames();
  EXPECT_FALSE(harness->navigator()->isShowingWarningOrConfirm());
  Watch(0.6);
  EXPECT_EQ(registration.codes.size(), 1u);
}

// No counting registration is provided here, so the app's own setup answers and the view's
// validationsSent serves as the counter. The phone must not vibrate, unlike after an accepted
// code, and the reader stays open.
TEST_F(QrReader, UntilPairingIsBuiltTheReaderSaysTheFeatureIsNotAvailable) {
  ShowQr("varko_register-Zx81Qp0Lm2Nb3Vc4Tr5Y");
  OpenReader();
  harness->Advance(1.1);
  ASSERT_TRUE(harness->RunUntil([&] { return View()->validationsSent > 0; }));
  Frames();
  EXPECT_FALSE(harness->navigator()->IsLoading());
  EXPECT_EQ(harness->device().vibrations, 0);
  Watch(0.5);
  EXPECT_EQ(View()->validationsSent, 1);
  EXPECT_EQ(harness->Screen(), "QrCodeReader");
}

}  // namespace
}  // namespace varko::test
