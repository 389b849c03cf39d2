/*
 * Runs the rating screen: a slider picks the stars, a text names the rating, and an optional
 * comment goes with it. OnInit finds the children and wires the listeners once, and OnOpened
 * resets the screen for each visit. Send hands the rounded rating to the controller, which answers
 * through ControllerSuccess or ControllerError. Success leads either to the store question or
 * straight home.
 */
#include "home/ExperienceRateView.h"

#include <cmath>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/app/IconFontContract.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace varko {

// Value 3 gives three "star" glyphs and two "star-empty" ones, parted by spaces. A value outside
// the range simply fills none or all of the places.
std::string ExperienceRateView::StarsText(const IconFontContract& icons, int value) {
  std::string row;
  for (int i = 0; i < ExperienceRateController::MAX_STARS_RATE; ++i) {
    if (i > 0) row += ' ';
    row += icons.Glyph(i < value ? "star" : "star-empty");
  }
  return row;
}

// Null means out of range, while the empty key at 0 means no word; ChangeStarValue keeps the old
// text for the first and clears it for the second. The table needs MAX_STARS_RATE + 1 entries, so
// the two must change together.
const char* ExperienceRateView::RateWordKey(int value) {
  static const char* const WORDS[] = {"", "very-bad", "bad", "normal", "good", "very-good"};
  if (value < 0 || value > ExperienceRateController::MAX_STARS_RATE) return nullptr;
  return WORDS[value];
}

void ExperienceRateView::OnInit() {
  controller()->Init();
  _mainText = FindChild<Text>("ScrollView/Viewport/Content/MainText");
  _rateSlider = FindChild<Slider>("ScrollView/Viewport/Content/RateSlider");
  _starsText = FindChild<Text>("ScrollView/Viewport/Content/RateSlider/Stars");
  _rateText = FindChild<Text>("ScrollView/Viewport/Content/RateText");
  _commentInputField = FindChild<InputField>("ScrollView/Viewport/Content/CommentInputField");
  _storeRateWindow = FindChildObject("StoreRateWindow");
  auto self = handleAs<ExperienceRateView>();
  // Wires one button to a member function. A path without a button is skipped, and the listener
  // holds a handle so that a click cannot reach a view that is gone.
  auto on = [this, self](const char* path, void (ExperienceRateView::*action)()) {
    if (auto* button = FindChild<Button>(path)) {
      button->onClick.AddListener([self, action] {
        if (ExperienceRateView* v = self.Get()) (v->*action)();
      });
    }
  };
  if (_rateSlider) {
    _rateSlider->onValueChanged.AddListener([self](float value) {
      if (ExperienceRateView* v = self.Get()) v->ChangeStarValue(value);
    });
  }
  if (auto* send = FindChild<Button>("SendButton")) {
    send->onClick.AddListener([self] {
      ExperienceRateView* v = self.Get();
      if (!v) return;
      // The slider holds a float, so 3.6 is sent as 4. Without a slider the rate is 0, which the
      // controller answers as success without posting.
      const int rate = v->_rateSlider ? static_cast<int>(std::lround(v->_rateSlider->value())) : 0;
      v->controller()->SendRate(rate, v->_commentInputField ? v->_commentInputField->text() : "");
    });
  }
  on("NotSendButton", &ExperienceRateView::BackToHome);
  on("StoreRateWindow/Window/ButtonContainer/NoButton", &ExperienceRateView::BackToHome);
  on("StoreRateWindow/Window/ButtonContainer/YesButton", &ExperienceRateView::OpenStore);
}

void ExperienceRateView::OnOpened() {
  // This stays in force until OnClosed sets Free again, so the two must remain paired.
  interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::DontBack;
  if (_mainText) _mainText->SetText(localizationManager()->GetValue("rate-main-message"));
  if (_commentInputField) _commentInputField->SetTextWithoutNotify("");
  // Each opening starts from no stars, the slider included.
  if (_rateSlider) _rateSlider->SetValueWithoutNotify(0);
  // The slider was reset without notifying its listener, so stars and word have to be refreshed by
  // hand.
  ChangeStarValue(0);
  if (_storeRateWindow) _storeRateWindow->SetActive(false);
}

void ExperienceRateView::OnClosed() {
  // Closing in the middle of a request would otherwise leave the loading overlay up and the
  // controller refusing further ratings.
  controller()->EndSending();
  interfaceManager()->interfaceAction = InterfaceManager::InterfaceAction::Free;
}

void ExperienceRateView::ChangeStarValue() { ChangeStarValue(_rateSlider ? _rateSlider->value() : 0); }

void ExperienceRateView::ChangeStarValue(float value) {
  const int stars = static_cast<int>(std::lround(value));
  AppManager* application = app();
  // `icons` remains in scope for the condition after the semicolon; without the icon service the
  // stars keep their former text.
  if (auto* icons = application ? application->Get<IconFontContract>() : nullptr; icons && _starsText)
    _starsText->SetPlainText(StarsText(*icons, stars));
  const char* key = RateWordKey(stars);
  if (!_rateText || !key) return;
  _rateText->SetText(*key ? localizationManager()->GetValue(key) : "");
}

void ExperienceRateView::ControllerSuccess() {
  // A slider at 4 or more opens the store question. Lower values go home, including 0, for which
  // nothing was sent.
  if (_rateSlider && _rateSlider->value() >= 4) CallAppRate();
  else BackToHome();
}

void ExperienceRateView::ControllerError(const std::string& message) {
  // The screen stays open with its rating and comment, so the user can try again.
  AndroidUtils::ShowToastMessage(runtime(), message);
}

void ExperienceRateView::CallAppRate() {
  if (_storeRateWindow) _storeRateWindow->SetActive(true);
}

void ExperienceRateView::BackToHome() {
  if (_storeRateWindow) _storeRateWindow->SetActive(false);
  interfaceManager()->SetInterface("Home", false, true);
}

void ExperienceRateView::OpenStore() {
  if (_storeRateWindow) _storeRateWindow->SetActive(false);
  const std::string identifier = AppContext::Of(runtime()).config.GetString("appIdentifier");
  // Without a configured identifier no store page is opened, but the user still returns home.
  if (!identifier.empty()) AndroidUtils::OpenURL(runtime(), "market://details?id=" + identifier);
  BackToHome();
}

}  // namespace varko
