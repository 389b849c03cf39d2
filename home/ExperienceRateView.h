#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "home/ExperienceRateController.h"

namespace varko {

struct IconFontContract;
class Button;
class InputField;
class Slider;
class Text;

// The rating screen "ExperienceRate": one to five stars and an optional comment on the registration
// that has just ended. Four or five stars, once sent, invite the user to rate the application in
// the store. Back navigation is blocked while it shows until a rating has been sent; its own
// buttons lead to "Home".
class ExperienceRateView : public View<ExperienceRateController> {
 public:
  // The star row for a value: five icon glyphs ("star" below the value, "star-empty" from it on)
  // separated by single blanks.
  static std::string StarsText(const IconFontContract& icons, int value);
  // The translation key of a rating's word: "" for 0, "very-bad" .. "very-good" for 1 to 5,
  // nothing for any other value.
  static const char* RateWordKey(int value);

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void ChangeStarValue(float value);
  void ChangeStarValue();
  // The controller's answers.
  void ControllerSuccess();
  void ControllerError(const std::string& message);
  void CallAppRate();
  void BackToHome();

 private:
  void OpenStore();

  Text* _mainText = nullptr;
  Slider* _rateSlider = nullptr;
  Text* _starsText = nullptr;
  Text* _rateText = nullptr;
  InputField* _commentInputField = nullptr;
  Object* _storeRateWindow = nullptr;
};

}  // namespace varko
