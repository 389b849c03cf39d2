#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;
class ExperienceRateView;
class InputField;
class Slider;
class Text;

// Sends the seller's rating of the registration held by the registration area.
class ExperienceRateController : public Controller<ExperienceRateView> {
 public:
  static constexpr int MAX_STARS_RATE = 5;

  void Init() {}
  // Rate 0 sends nothing and answers success at once; otherwise posts "VehicleRegister/sendRate"
  // behind the loading overlay and answers the view with success or the error text.
  void SendRate(int rate, const std::string& comment);
  bool sending() const { return _sending; }
  // The screen closed while a rating travelled: its task ended with it, so the overlay it showed
  // is hidden here and a later opening can send again.
  void EndSending();

 private:
  Task SendRateCo(int rate, std::string comment);
  bool _sending = false;
};

}  // namespace varko
