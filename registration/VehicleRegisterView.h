#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/model/VehicleRegisterInfo.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/ViewBase.h"
#include "registration/RegisterStep.h"
#include "registration/VehicleRegisterContext.h"
#include "registration/VehicleRegisterController.h"
#include "registration/VehicleRegisterScreen.h"

namespace varko {

class AudioSource;
class BottomBar;
class Button;
class RegisterStepView;
class ScrollRect;
class Text;

// The registration wizard, the screen "VehicleRegister": one scrolling page of ten step cells, at
// most one open, driven by the step machine below; the registration is the registration manager's
// `CurrentRegister`, kept on the server by the controller's autosave once the price step is done.
// Every next button of steps 2 to 10 first checks the connection; a lost connection keeps the
// registration in memory and saves it when the server answers again.
class VehicleRegisterView : public View<VehicleRegisterController>, public VehicleRegisterScreen {
 public:
  using RegisterStep = varko::RegisterStep;

  static constexpr double CONNECTION_RETRY_SECONDS = 2.5;
  static constexpr double MEDIA_WAIT_SECONDS = 21;

  // --- start and returns
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;
  void Initialize(bool resetRegister);
  void ResetAll(bool resetRegister);
  void UpdateRegisterFields();

  // --- the step machine
  void GoToStep(RegisterStep currentStep, RegisterStep newStep, bool finishedCurrentStep);
  void SetCurrentStep(RegisterStep currentStep);
  // A header tap: opens (or closes) the step while the registration's step allows it.
  void HeaderTapped(RegisterStep step);
  // Asks the server whether it can be reached and runs onResponse when it can.
  void CheckConnection(std::function<void()> onResponse, bool callLoading, int timesCalled);
  void ShowPanoramicInteriorStep(bool show);
  void ShowExterior360Step(bool show);
  void SetSpecialButtons();
  // The end request and its window.
  void EndRegister();
  void StopAndGoHome();
  void PlayAudio(int audioToPlay);
  void StopAudio();
  // Places the page so that the step's cell starts at the top (after this frame's layout).
  void ScrollToStep(RegisterStep step);

  // --- what the controller asks of the screen
  bool waitingForConnection() const override { return _context.waitingForConnection; }
  void RebuildLayouts() override;
  void FinishAndLeave(bool reset, bool goToRate) override;
  void UpdateUploadedImages(int exteriorToUpload, int interiorToUpload, int extrasToUpload, int flawsToUpload,
                            bool showNetworkError) override;
  void UpdateVehicleUploaded360ImagesText(bool showNetworkError) override;

  VehicleRegisterContext& context() { return _context; }
  DatabaseModel::VehicleRegisterInfo& registration();
  RegisterStepView* Step(RegisterStep step) const;
  bool StepShown(RegisterStep step) const;
  std::string Translate(const std::string& key) const;
  // The phone as the inputs show it: without "+" and the country's calling code.
  std::string PhoneWithoutPrefix(const std::string& phone) const;
  // The opening a reply was asked in; a reply of an earlier opening is dropped.
  uint64_t opening() const { return _opening; }
  bool IsCurrent(uint64_t opening) const;

 private:
  void FindParts();
  void WireTopBar();
  void WireBottomBar();
  void LeaveTo(const std::function<void()>& leave);
  void Cancel();
  void Back();
  void ChangeMode();
  void UpdateProgress();
  void ConnectionFailed(std::function<void()> onResponse, bool callLoading, int timesCalled);
  Task RecheckConnection();
  void ConnectionBack();
  Task WaitForMediaDownload();
  Task ScrollWhenLaidOut(RegisterStep step);
  Task EndRegisterAgain(double wait);
  void EndAnswered(bool success);
  void CameraReturned();
  void QrReaderReturned();

  VehicleRegisterContext _context;
  std::array<RegisterStepView*, REGISTER_STEP_COUNT> _steps{};
  ScrollRect* _page = nullptr;
  AudioSource* _audioSource = nullptr;
  int _playingClip = -1;
  Object* _changeModeButton = nullptr;
  Object* _showQrCodeButton = nullptr;
  Object* _readQrCodeButton = nullptr;
  Object* _endRegisterWindow = nullptr;
  Text* _progressText = nullptr;
  Object* _progressFill = nullptr;
  BottomBar* _bottomBar = nullptr;
  uint64_t _opening = 0;
  RetryBackoff _endBackoff;
};

}  // namespace varko
