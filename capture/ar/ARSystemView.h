#pragma once

#include <string>

#include "core/ui/ViewBase.h"

namespace varko {

class ARSystem;
class Button;
class Image;
class InputField;
class Text;

// The overlay of the AR capture (screen "ARSystem"), drawn over the camera picture: the
// instruction message with its pulsing outline and hint picture or icon, the confirm-position,
// restart and back buttons, the target in the middle whose colour tells whether the phone is in
// position, the photo flash, the cover over the camera picture while tracking is off and the
// sound-off sign. The display does not sleep while it is open.
class ARSystemView : public ViewBase {
 public:
  static constexpr const char* kScreenName = "ARSystem";
  static constexpr float FADE_SECONDS = 1;

  // A hint sprite with its pixel size (scene data).
  struct HintSprite {
    std::string sprite;
    float width = 1, height = 1;
  };
  HintSprite _frontTireMarkTexture, _backTireMarkTexture, _alignAndAimTexture;

  void Load(const SceneValues& v) override;
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  void Reset();
  void SetBackground(bool shown);
  void StartMarking();
  void SetMessage(const std::string& text, const std::string& image, bool translate);
  void CloseMessage();
  void StopMarking();
  void SetTargetIcon(bool shown);
  void SetTargetColor(const std::string& styleColorId);
  void SetHorizontalAngle(float angle);
  void OnMuteSwitchChanged(bool muted);
  void SetFlash();
  void DesactiveButtons();
  void SetDebugVector(float x, float y, float z);
  void SetDebugDistance(float distance, float limit);
  void SetDebugTrack(const std::string& state, const std::string& reason);

  const std::string& targetColorType() const { return _targetColorType; }
  int targetRecolours() const { return _targetRecolours; }
  ARSystem* arSystem() const;

 private:
  void Fade(Image* image, int& tween);

  Handle<Component> _arSystem;
  Object* _messageObject = nullptr;
  Text* _messageText = nullptr;
  Image* _messageOutline = nullptr;
  Image* _helperMessageImage = nullptr;
  Image* _helperMessageObjectImage = nullptr;
  Text* _helperMessageObjectIcon = nullptr;
  Button* _confirmPositionButton = nullptr;
  Button* _restartButton = nullptr;
  Button* _backButton = nullptr;
  Image* _flashImage = nullptr;
  Object* _vehicleInfoObject = nullptr;
  InputField* _dimensionsLengthInputField = nullptr;
  InputField* _dimensionsWidthInputField = nullptr;
  InputField* _dimensionsHeightInputField = nullptr;
  InputField* _wheelbaseDimensionsInputField = nullptr;
  Button* _confirmButton = nullptr;
  Object* _targetIconObject = nullptr;
  Object* _targetIconPaintObject = nullptr;
  Object* _backgroundImageObject = nullptr;
  Object* _soundOffObject = nullptr;
  Text* _debugTrackingStateText = nullptr;
  Text* _debugDistanceText = nullptr;
  Text* _debugVectorText = nullptr;
  std::string _additionalDebugDistanceText;
  std::string _targetColorType;
  int _targetRecolours = 0;
  int _outlineTween = 0;
  int _flashTween = 0;
};

}  // namespace varko
