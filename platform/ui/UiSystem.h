#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/RectTransform.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/DrawState.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/OnScreenKeyboard.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Tween.h"

namespace varko {

class Canvas;
class Object;
class Runtime;
class UiResources;

// The UI of one runtime: screen size, the layout pass and draw list, the event system, tweens,
// toasts, the simulated keyboard, style colours and text measuring. Created on first use and
// kept as a runtime service; it runs the input phase (touches and typing) and, in the layout
// phase, tweens, toasts and the layout pass.
class UiSystem {
 public:
  static constexpr Vec2 DEFAULT_SCREEN{450, 800};

  static UiSystem& Of(Runtime& runtime);
  explicit UiSystem(Runtime& runtime);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Runtime& runtime() const { return _runtime; }

  // The device's screen in pixels; screenSize() is that screen turned to the device's
  // orientation (a 450x800 phone in landscape is 800x450).
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return _screen; }
  void Orient();

  // Runs the layout pass and rebuilds the draw list now.
  void UpdateLayout();
  const DrawList& drawList() const { return _drawList; }
  LayoutEngine& layout() { return _layout; }
  // Root canvases of the loaded scenes in drawing order.
  std::vector<Canvas*> RootCanvases() const;
  // The scale factor of the canvas above `o` (1 when none).
  float ScaleFactorOf(const Object& o) const;

  EventSystem& eventSystem() { return _events; }
  TweenRunner& tweens() { return _tweens; }
  Toasts& toasts() { return _toasts; }
  OnScreenKeyboard& keyboard() { return _keyboard; }
  const OnScreenKeyboard& keyboard() const { return _keyboard; }
  // What the last layout pass puts on the screen, and whether it differs from the pass before.
  const DrawState& drawState() const { return _drawState; }
  bool drawingChanged() const { return _drawingChanged; }

  // Style colours: "#RRGGBB(AA)" and colour names are read directly; any other text is a
  // style-sheet id given to the resolver. Unknown ids give opaque white.
  using ColorResolver = std::function<std::optional<Color>(std::string_view)>;
  void SetColorResolver(ColorResolver resolver) { _resolver = std::move(resolver); }
  Color ResolveColor(std::string_view text) const;
  std::optional<Color> TryResolveColor(std::string_view text) const;

  // Text styles of the type scale by id, from the style sheet.
  struct TextStyle {
    std::string font;
    int size = 0;
    float lineHeight = 0;
  };
  using TextStyleResolver = std::function<std::optional<TextStyle>(std::string_view)>;
  void SetTextStyleResolver(TextStyleResolver resolver) { _textStyles = std::move(resolver); }
  std::optional<TextStyle> ResolveTextStyle(std::string_view id) const {
    return _textStyles ? _textStyles(id) : std::nullopt;
  }

  void SetResources(std::shared_ptr<UiResources> resources);
  UiResources& resources() const { return *_resources; }

 private:
  void InputPhase();
  void LayoutPhase();
  // Seconds until the UI needs a frame: at once while it animates or has just changed.
  double SecondsUntilFrame() const;

  Runtime& _runtime;
  Vec2 _screen = DEFAULT_SCREEN;
  Vec2 _deviceScreen = DEFAULT_SCREEN;
  LayoutEngine _layout;
  DrawList _drawList;
  EventSystem _events;
  TweenRunner _tweens;
  Toasts _toasts;
  OnScreenKeyboard _keyboard;
  ColorResolver _resolver;
  TextStyleResolver _textStyles;
  std::shared_ptr<UiResources> _resources;
  int _inputHook = 0;
  int _layoutHook = 0;
  int _wakeSource = 0;
  DrawState _drawState;
  bool _drawingChanged = true;
};

}  // namespace varko
