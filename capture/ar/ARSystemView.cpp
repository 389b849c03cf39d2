/*
 * Shows the AR capture's messages, hint pictures, buttons, flash and debug texts, and passes the
 * confirm and restart clicks to the ARSystem found on the main camera or its parents. OnInit looks
 * the parts up by path and then calls Reset, which gives the same starting state that the capture
 * asks for on a restart. SetMessage picks the text and at most one hint, and Fade drives both the
 * message outline and the flash. Parts may be absent from the scene, so they are tested for null
 * before use.
 */
#include "capture/ar/ARSystemView.h"

#include <charconv>

#include "capture/ar/ARSystem.h"
#include "core/app/DebugManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {

// SetDebugTrack finds these tags again by exact match in order to strip them, so text must be
// written and cleaned with the same constants.
constexpr const char* OPEN_TAG = "<color=#00FFBC>";
constexpr const char* CLOSE_TAG = "</color>";

// Accepts null, so callers can pass a looked-up part without testing whether the scene has it.
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
template <class C>
void Show(C* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

void SetAlpha(Image* image, float alpha) {
  if (image) image->SetColor(image->color().WithAlpha(alpha));
}

std::string Number(float v) {
  char text[32];
  // to_chars ignores the locale and writes no terminator, so the string is built from the end
  // pointer. It gives the shortest text that reads back to the same float: 0.05f becomes 0.05.
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

void EraseAll(std::string& text, const std::string& what) {
  // The search resumes at the erased position because the rest of the text has moved down to it;
  // this catches neighbouring tags. The searched text must not be empty, or the loop would not
  // end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Each field falls back on its own: an entry with just a width keeps the fallback's sprite and
// height. Sizes must be above zero because SetMessage divides width by height.
ARSystemView::HintSprite ReadHint(const SceneValues& v, const char* key, ARSystemView::HintSprite fallback) {
  auto it = v.find(key);
  if (it == v.end() || !it->is_object()) return fallback;
  ARSystemView::HintSprite h = fallback;
  if (auto s = it->find("sprite"); s != it->end() && s->is_string()) h.sprite = s->get<std::string>();
  if (auto w = it->find("width"); w != it->end() && w->is_number() && w->get<float>() > 0) h.width = w->get<float>();
  if (auto hh = it->find("height"); hh != it->end() && hh->is_number() && hh->get<float>() > 0) h.height = hh->get<float>();
  return h;
}

}  // namespace

void ARSystemView::Load(const SceneValues& v) {
  _frontTireMarkTexture = ReadHint(v, "frontTireMarkTexture", _frontTireMarkTexture);
  _backTireMarkTexture = ReadHint(v, "backTireMarkTexture", _backTireMarkTexture);
  _alignAndAimTexture = ReadHint(v, "alignAndAimTexture", _alignAndAimTexture);
}

ARSystem* ARSystemView::arSystem() const {
  // The handle is typed as a plain Component, so the cast restores the type; it gives null when no
  // capture was found or it has since gone.
  if (auto* s = dynamic_cast<ARSystem*>(_arSystem.Get())) return s;
  return nullptr;
}

void ARSystemView::OnInit() {
  // The capture: the first ARSystem on the main camera's object or its parents.
  ARSystem* found = nullptr;
  runtime().ForEachObject(
      [&](Object& o) {
        // The first match is kept, and later objects are passed over.
        if (found || o.tag() != "MainCamera" || !o.GetComponent<Camera>()) return;
        found = o.GetComponentInParent<ARSystem>();
      },
      false);
  _arSystem = found ? found->handle() : Handle<Component>();

  _messageObject = FindChildObject("MessagePanel");
  _messageText = _messageObject ? _messageObject->GetComponentInChildren<Text>(true) : nullptr;
  _messageOutline = FindChild<Image>("MessagePanel/OutlineImage");
  _helperMessageImage = FindChild<Image>("HelperMessageImage");
  _helperMessageObjectImage = FindChild<Image>("HelperMessageObject/Image");
  _helperMessageObjectIcon = FindChild<Text>("HelperMessageObject/Icon");
  _confirmPositionButton = FindChild<Button>("ConfirmPositionButton");
  _restartButton = FindChild<Button>("RestartButton");
  _backButton = FindChild<Button>("BackButton");
  _flashImage = FindChild<Image>("FlashImage");
  _vehicleInfoObject = FindChildObject("VehicleInfo");
  _dimensionsLengthInputField = FindChild<InputField>("VehicleInfo/DimensionsLengthInputField");
  _dimensionsWidthInputField = FindChild<InputField>("VehicleInfo/DimensionsWidthInputField");
  _dimensionsHeightInputField = FindChild<InputField>("VehicleInfo/DimensionsHeightInputField");
  _wheelbaseDimensionsInputField = FindChild<InputField>("VehicleInfo/WheelbaseDimensionsInputField");
  _confirmButton = FindChild<Button>("VehicleInfo/ConfirmButton");
  _targetIconObject = FindChildObject("TargetIcon");
  _targetIconPaintObject = _targetIconObject ? _targetIconObject->Find("TargetPaint") : nullptr;
  _backgroundImageObject = FindChildObject("BackgroundImage");
  _soundOffObject = FindChildObject("SoundOff");
  _debugTrackingStateText = FindChild<Text>("DebugARTracking/TrackingText");
  _debugDistanceText = FindChild<Text>("DebugARTracking/DistanceText");
  _debugVectorText = FindChild<Text>("DebugARTracking/VectorText");

  // The mute sign is hidden here and not in Reset, so a restart leaves it as the last mute change
  // set it.
  Show(_soundOffObject, false);
  auto self = handleAs<ARSystemView>();
  if (_confirmPositionButton)
    _confirmPositionButton->onClick.AddListener([self] {
      ARSystemView* v = self.Get();
      if (!v) return;
      v->SetMessage("find-back-wheel", "back_mark_image", true);
      if (ARSystem* s = v->arSystem()) s->NextWheel();
      else Log::Warning("AR overlay: no capture to confirm the tyre mark to");
    });
  if (_restartButton)
    _restartButton->onClick.AddListener([self] {
      ARSystemView* v = self.Get();
      if (!v) return;
      if (ARSystem* s = v->arSystem()) s->RestartAR();
      else Log::Warning("AR overlay: no capture to restart");
    });
  // This has to follow the lookups, since Reset works on the fields they fill.
  Reset();
}

void ARSystemView::OnOpened() { runtime().device().SetSleepTimeout(SleepTimeout::NeverSleep); }

// The sleep setting belongs to the device and not to this screen, so closing gives control back to
// the system.
void ARSystemView::OnClosed() { runtime().device().SetSleepTimeout(SleepTimeout::SystemSetting); }

void ARSystemView::Reset() {
  // A flash still fading would write its alpha over the 0 set below, so it is cancelled first.
  if (_flashTween) UiSystem::Of(runtime()).tweens().Cancel(_flashTween);
  _flashTween = 0;
  SetAlpha(_flashImage, 0);
  Show(_helperMessageImage, false);
  Show(_helperMessageObjectImage, false);
  Show(_helperMessageObjectIcon, false);
  Show(_messageObject, false);
  // The confirm button is hidden as well, so marking has to be started again through StartMarking.
  // The background is not touched; RestartAR shows it separately.
  StopMarking();
  Show(_targetIconObject, false);
  Show(_vehicleInfoObject, false);
  Show(_restartButton, true);
  Show(_backButton, true);
}

void ARSystemView::SetBackground(bool shown) { Show(_backgroundImageObject, shown); }
void ARSystemView::SetTargetIcon(bool shown) { Show(_targetIconObject, shown); }

void ARSystemView::StartMarking() {
  Show(_confirmPositionButton, true);
  SetMessage("find-front-wheel", "front_mark_image", true);
}

void ARSystemView::StopMarking() { Show(_confirmPositionButton, false); }
void ARSystemView::CloseMessage() { Show(_messageObject, false); }

void ARSystemView::DesactiveButtons() {
  // The back button stays: the capture always keeps a way back to the wizard.
  Show(_restartButton, false);
}

// Jumps to full opacity and fades to nothing. Each image has its own tween id, where 0 means none
// has been started, and an earlier fade is cancelled so that two never write to one image.
// Unscaled time keeps the fade running when the game clock is slowed or stopped.
void ARSystemView::Fade(Image* image, int& tween) {
  if (!image) return;
  TweenRunner& tweens = UiSystem::Of(runtime()).tweens();
  if (tween) tweens.Cancel(tween);
  SetAlpha(image, 1);
  TweenOptions options;
  options.unscaled = true;
  options.ease = Ease::Linear;
  tween = TweenValue(*this, 1, 0, FADE_SECONDS, [image](float a) { SetAlpha(image, a); }, options);
}

void ARSystemView::SetMessage(const std::string& textOrKey, const std::string& image, bool translate) {
  // The panel is opened before the texts are compared, so a message repeated after CloseMessage
  // appears again.
  if (_messageObject && !_messageObject->activeSelf()) _messageObject->SetActive(true);
  std::string text = textOrKey;
  if (translate && localizationManager()) text = localizationManager()->GetValue(textOrKey);
  // The comparison uses the translated text. An unchanged one returns here, so calling this
  // repeatedly neither restarts the outline's fade nor touches the hint.
  if (_messageText && _messageText->text() == text) return;
  Fade(_messageOutline, _outlineTween);
  if (_messageText) _messageText->SetText(text);
  // The three hints are hidden first, so one from an earlier message cannot stay beside the new
  // one. An image name not listed below leaves them hidden.
  Show(_helperMessageImage, false);
  Show(_helperMessageObjectImage, false);
  Show(_helperMessageObjectIcon, false);
  const HintSprite* hint = image == "front_mark_image" ? &_frontTireMarkTexture
                           : image == "back_mark_image" ? &_backTireMarkTexture
                           : image == "align_and_aim"   ? &_alignAndAimTexture
                                                        : nullptr;
  if (hint) {
    if (_helperMessageImage) {
      _helperMessageImage->SetSprite(hint->sprite);
      // The fitter takes the hint's own proportions: 300 by 150 gives a ratio of 2.
      if (auto* fitter = _helperMessageImage->GetComponent<AspectRatioFitter>()) fitter->aspectRatio = hint->width / hint->height;
      Show(_helperMessageImage, true);
    }
  } else if (image == "warning") {
    Show(_helperMessageObjectIcon, true);
  } else if (image == "hold-with-hands") {
    Show(_helperMessageObjectImage, true);
  }
}

void ARSystemView::SetTargetColor(const std::string& id) {
  // Repeating the current colour returns early, which spares the walk through the icon's graphics.
  if (id == _targetColorType) return;
  _targetColorType = id;
  ++_targetRecolours;
  if (!_targetIconPaintObject) return;
  const Color c = ConfigStyle::GetColor(runtime(), id);
  std::vector<Graphic*> graphics;
  _targetIconPaintObject->GetComponentsInChildren<Graphic>(graphics, true);
  for (Graphic* g : graphics) g->SetColor(c);
}

void ARSystemView::SetHorizontalAngle(float) {}

void ARSystemView::OnMuteSwitchChanged(bool muted) { Show(_soundOffObject, muted); }

void ARSystemView::SetFlash() { Fade(_flashImage, _flashTween); }

void ARSystemView::SetDebugVector(float x, float y, float z) {
  if (_debugVectorText) _debugVectorText->SetText(DebugManager::LogVector(x, y, z));
}

void ARSystemView::SetDebugDistance(float distance, float limit) {
  if (_debugDistanceText)
    _debugDistanceText->SetText(std::string(OPEN_TAG) + Number(distance) + CLOSE_TAG + "\n" + _additionalDebugDistanceText);
  // The history is extended after the text is written, so a distance over the limit shows beneath
  // the next reading. With a limit of 0.05, readings of 0.07 and then 0.03 end as 0.03 in colour
  // with 0.07 below it.
  if (distance > limit) _additionalDebugDistanceText = Number(distance) + "\n" + _additionalDebugDistanceText;
}

void ARSystemView::SetDebugTrack(const std::string& state, const std::string& reason) {
  if (_debugTrackingStateText) {
    std::string text = _debugTrackingStateText->text();
    // Older entries lose their colour tags before the new one is put on top, so just the latest
    // state is highlighted.
    EraseAll(text, OPEN_TAG);
    EraseAll(text, CLOSE_TAG);
    _debugTrackingStateText->SetText(std::string(OPEN_TAG) + "TRACKING STATE: " + state + "\nNOT TRACKING REASON: " +
                                     reason + CLOSE_TAG + "\n" + text);
  }
  Log::Info("TRACKING STATE: " + state);
  Log::Info("NOT TRACKING REASON: " + reason);
}

}  // namespace varko
