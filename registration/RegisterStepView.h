#pragma once

#include <string>

#include "core/model/VehicleRegisterInfo.h"
#include "platform/runtime/Component.h"
#include "registration/RegisterStep.h"

namespace varko {

class Button;
class Text;
class VehicleRegisterView;
struct VehicleRegisterContext;

// One step cell of the wizard: its header (which opens and closes it), its OK mark, its container
// with the step's contents and its next button. The wizard drives the step machine; each step's
// component adds what its own step does at each moment, in the wizard's order. A step whose
// contents are not built yet shows its title and the line "step-not-available".
class RegisterStepView : public Component {
 public:
  static constexpr float HEADER_HEIGHT = 64;

  virtual RegisterStep step() const = 0;

  // Finds the cell's parts and wires the header and the next button (the wizard's first opening).
  void Bind(VehicleRegisterView& wizard);
  // The container is shown.
  bool isOpen() const;
  void SetOpen(bool open);
  void ShowOk(bool shown);
  bool okShown() const;
  // The error text made fully transparent.
  void HideError();
  // Sets the header's number badge and its reached look.
  void ShowProgress(int number, bool reached);

  // --- the moments of the wizard at which a step acts (defaults do nothing)
  // ResetAll: the step's parts back to empty.
  virtual void ResetStep() {}
  // UpdateRegisterFields: the registration's values in the step's inputs.
  virtual void RestoreStep(const DatabaseModel::VehicleRegisterInfo& /*registration*/) {}
  // GoToStep opened this step; fromHeader when its header was tapped.
  virtual void OnStepOpened(bool fromHeader);

  // The next button: step 1 tests at once, the others after the connection check.
  void Next();

 protected:
  // Whether the step lets the wizard go on, and what it does then (by default: the next step).
  virtual void TestAndFinish();
  // The step audio stops at once when the next button is pressed (else after the check).
  virtual bool StopsAudioAtOnce() const { return true; }
  // The step's vertical place on the page when it opens from its next-button path.
  VehicleRegisterView* wizard() const { return _wizard; }
  VehicleRegisterContext& context() const;
  DatabaseModel::VehicleRegisterInfo& registration() const;
  void Finish(RegisterStep next);

 private:
  VehicleRegisterView* _wizard = nullptr;
  Object* _container = nullptr;
  Object* _okIcon = nullptr;
  Text* _errorText = nullptr;
  Text* _number = nullptr;
  Object* _numberBadge = nullptr;
};

// The ten steps. Their contents come with the steps' own work; the machine is here.
class VehicleInfoStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::VehicleInfo; }
};
class PriceSimulationStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::PriceSimulation; }
};
class AdditionalInfoStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::AdditionalInfo; }
};
// Opening it takes the owner's contact from the client a staff member registers for, or from the
// signed-in user.
class OwnerInfoStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::OwnerInfo; }
  void OnStepOpened(bool fromHeader) override;
};
class ContractStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::Contract; }
};
class DocumentsStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::Documents; }

 protected:
  bool StopsAudioAtOnce() const override { return false; }
};
class PicturesStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::Pictures; }
};
// Its end leads to the panoramic step, the 360 step or the end of the registration, by what the
// signed-in user may do.
class FlawsStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::Flaws; }

 protected:
  void TestAndFinish() override;
  bool StopsAudioAtOnce() const override { return false; }
};
class PanoramicInteriorStep : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::PanoramicInterior; }

 protected:
  // The next button skips the panorama.
  void TestAndFinish() override;
  bool StopsAudioAtOnce() const override { return false; }
};
class Pictures360Step : public RegisterStepView {
 public:
  RegisterStep step() const override { return RegisterStep::Pictures360; }
  void OnStepOpened(bool fromHeader) override;

 protected:
  // The next button ends the registration without the 360 pictures, once confirmed.
  void TestAndFinish() override;
  bool StopsAudioAtOnce() const override { return false; }
};

}  // namespace varko
