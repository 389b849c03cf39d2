/*
 * Runs the UI through two hooks on the runtime. The input hook feeds the event system; the layout
 * hook advances tweens and toasts, lays out the root canvases, builds the draw list and captures
 * it as a draw state. Comparing that state with the one before tells whether the drawing changed,
 * and the wake source uses the answer to say how soon another frame is needed. Both hooks turn the
 * screen to the device's orientation first, so each phase starts from current dimensions.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiResources.h"

namespace varko {

UiSystem& UiSystem::Of(Runtime& runtime) {
  if (auto* ui = runtime.GetService<UiSystem>()) return *ui;
  return runtime.SetService(std::make_shared<UiSystem>(runtime));
}

UiSystem::UiSystem(Runtime& runtime)
    : _runtime(runtime),
      _layout(*this),
      _events(*this),
      _toasts(*this),
      _keyboard(*this),
      _resources(std::make_shared<EstimatedUiResources>()) {
  _inputHook = runtime.AddFrameHook(FramePhase::Input, [this] { InputPhase(); });
  _layoutHook = runtime.AddFrameHook(FramePhase::Layout, [this] { LayoutPhase(); });
  _wakeSource = runtime.AddWakeSource([this] { return SecondsUntilFrame(); });
}

UiSystem::~UiSystem() {
  // The hooks and the wake source hold a bare `this`, so they must be gone before the members they
  // use are.
  _runtime.RemoveFrameHook(_inputHook);
  _runtime.RemoveFrameHook(_layoutHook);
  _runtime.RemoveWakeSource(_wakeSource);
}

void UiSystem::SetScreenSize(Vec2 pixels) {
  // A window can be made tiny; keep at least one pixel so scales stay finite.
  _deviceScreen = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
  Orient();
}

void UiSystem::Orient() {
  // The screen turns with the device: its long side runs across in landscape, down in portrait.
  ScreenOrientation o = _runtime.device().screenOrientation();
  bool landscape = o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
  // Sorting the sides first makes the way the size was given irrelevant: 800x450 and 450x800 both
  // become 450x800 in portrait.
  float longSide = std::max(_deviceScreen.x, _deviceScreen.y), shortSide = std::min(_deviceScreen.x, _deviceScreen.y);
  _screen = landscape ? Vec2{longSide, shortSide} : Vec2{shortSide, longSide};
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  // Ends a branch at its first enabled canvas, so canvases nested below that one are not listed. A
  // disabled canvas does not end the branch; its children are still searched.
  std::function<void(Object&)> walk = [&](Object& o) {
    if (o.destroyed() || !o.activeSelf()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
      out.push_back(c);
      return;
    }
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
  };
  for (Scene* s : {&_runtime.persistentScene(), _runtime.activeScene()})
    if (s)
      for (size_t i = 0; i < s->roots().size(); ++i) walk(*s->roots()[i]);
  // The sort is stable: canvases of equal order keep the order of the walk, persistent scene
  // first.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

float UiSystem::ScaleFactorOf(const Object& o) const {
  for (const Object* p = &o; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->ScaleFactorFor(_screen);
  return 1;
}

void UiSystem::UpdateLayout() {
  auto roots = RootCanvases();
  _layout.Run(roots);
  _drawList.Build(roots, _screen);
  // Captured into a local because the comparison below still needs the previous pass in
  // `_drawState`.
  DrawState next = DrawState::Capture(_drawList, *this, _runtime.time().realtimeSinceStartup());
  _drawingChanged = next.animated || DrawState::Damage(_drawState, next, _screen).has_value();
  _drawState = std::move(next);
}

double UiSystem::SecondsUntilFrame() const {
  // A change may set off more (a layout that settles, a list that fills its cells): one more
  // frame follows every frame that changed the drawing.
  if (_drawingChanged || _tweens.count() > 0 || _events.pointerDown()) return 0;
  // With nothing moving or changed, the toasts alone decide how long the runtime may wait.
  return _toasts.secondsLeft(_runtime.time().unscaledTime());
}

std::optional<Color> UiSystem::TryResolveColor(std::string_view text) const {
  if (auto c = ParseHtmlColor(text)) return c;
  if (_resolver) return _resolver(text);
  return std::nullopt;
}

Color UiSystem::ResolveColor(std::string_view text) const {
  if (auto c = TryResolveColor(text)) return *c;
  Log::Warning("unknown style colour \"" + std::string(text) + "\"; using white");
  return Color::White();
}

void UiSystem::SetResources(std::shared_ptr<UiResources> resources) {
  // Null brings back the estimated resources, so `_resources` is never empty and `resources()` can
  // dereference it.
  _resources = resources ? std::move(resources) : std::make_shared<EstimatedUiResources>();
}

void UiSystem::InputPhase() {
  Orient();
  _events.Process(_runtime.input());
}

void UiSystem::LayoutPhase() {
  Orient();
  // Tweens and toasts move before the layout pass, so their changes are in this frame's draw list.
  _tweens.Update(_runtime.time().deltaTime(), _runtime.time().unscaledDeltaTime());
  _toasts.Update();
  UpdateLayout();
}

}  // namespace varko
