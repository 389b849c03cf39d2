/*
 * Queues short messages and shows them one at a time, each in a box built for it under a canvas
 * that is created on first use. Show presents a message at once when nothing is up; otherwise
 * Update destroys the expired box on a later frame and presents the next in line. Start and end
 * times come from the unscaled clock, so the time scale does not stretch a toast.
 */
#include "platform/ui/Toast.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {
constexpr int TOAST_SORTING_ORDER = 30000;
constexpr float TOAST_FONT_SIZE = 14;
constexpr float TOAST_PADDING_X = 16, TOAST_PADDING_Y = 12;
// 16 above the 72-high bottom bar.
constexpr float TOAST_MARGIN = 24, TOAST_BOTTOM = 88, TOAST_CORNER = 8;
// The snackbar's inverse surface, when the style sheet does not give one.
constexpr const char* TOAST_SURFACE = "inverse-surface";
constexpr const char* TOAST_SURFACE_FALLBACK = "#1F2937";
constexpr const char* TOAST_TEXT_STYLE = "body-small";
}  // namespace

void Toast::Show(Runtime& runtime, const std::string& text, bool longDuration) {
  UiSystem::Of(runtime).toasts().Show(text, longDuration);
}

void Toasts::Show(std::string text, bool longDuration) {
  ToastRecord r{std::move(text), _ui.runtime().time().unscaledTime(), longDuration};
  // The history gets its own copy, so ClearHistory does not drop a message that still waits in the
  // queue.
  _shown.push_back(r);
  _queue.push_back(std::move(r));
  if (!_current) Update();
}

std::string Toasts::visibleText() const { return _current ? _currentText : std::string(); }

Object* Toasts::Overlay() {
  if (Object* c = _canvas.Get()) return c;
  Object* root = _ui.runtime().persistentScene().CreateRoot("ToastCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = TOAST_SORTING_ORDER;
  _canvas = root->handle();
  return root;
}

void Toasts::Present(const ToastRecord& r) {
  Object* root = Overlay();
  Object* box = root->CreateChild("Toast");
  auto& rt = box->rect();
  // Anchors and pivot share the bottom centre, so the lower edge stays put and a taller message
  // grows upward.
  rt.anchorMin = rt.anchorMax = {0.5f, 0};
  rt.pivot = {0.5f, 0};
  rt.anchoredPosition = {0, TOAST_BOTTOM};
  Object* label = box->CreateChild("Text");
  auto* text = label->AddComponent<Text>();
  text->fontSize = static_cast<int>(TOAST_FONT_SIZE);
  // The style goes on after the constant size, which remains when the style is unknown or gives no
  // size. Both must come before the measuring below.
  text->ApplyTextStyle(TOAST_TEXT_STYLE);
  text->alignment = TextAnchor::MiddleCenter;
  text->SetColor(Color::White());
  text->raycastTarget = false;
  text->SetPlainText(r.text);
  // Sized to the message, at most the screen's width less the margins; long messages wrap.
  Rect canvasRect = _ui.layout().CanvasRect(*root);
  // On a canvas 360 wide this is 360 - 48 - 32 = 280. The floor of 1 matters because MeasureText
  // takes 0 or less as unwrapped.
  float maxText = std::max(1.0f, canvasRect.width - 2 * TOAST_MARGIN - 2 * TOAST_PADDING_X);
  Vec2 one = _ui.resources().MeasureText(*text, 0);
  // The unwrapped width is capped, then the text is measured again at that width for its height.
  // With a limit of 280, a message 100 wide gives a box 132 wide.
  float w = std::min(one.x, maxText);
  Vec2 wrapped = _ui.resources().MeasureText(*text, w);
  rt.sizeDelta = {w + 2 * TOAST_PADDING_X, wrapped.y + 2 * TOAST_PADDING_Y};
  auto& lr = label->rect();
  lr.anchorMin = {0, 0};
  lr.anchorMax = {1, 1};
  lr.sizeDelta = {-2 * TOAST_PADDING_X, -2 * TOAST_PADDING_Y};
  auto* bg = box->AddComponent<Image>();
  // The fallback is parsed on every call, even when the style sheet supplies the colour, so the
  // constant must stay a parsable colour.
  bg->SetColor(_ui.TryResolveColor(TOAST_SURFACE).value_or(*ParseHtmlColor(TOAST_SURFACE_FALLBACK)));
  bg->cornerRadius = TOAST_CORNER;
  bg->raycastTarget = false;
  _current = box->handle();
  _currentText = r.text;
  _endsAt = _ui.runtime().time().unscaledTime() + (r.longDuration ? LONG_SECONDS : SHORT_SECONDS);
}

double Toasts::secondsLeft(double now) const {
  if (!_queue.empty()) return 0;
  if (_current.Get()) return std::max(0.0, _endsAt - now);
  return std::numeric_limits<double>::infinity();
}

void Toasts::Update() {
  double now = _ui.runtime().time().unscaledTime();
  // Expiry comes before the queue check, so one call can remove the old toast and present the next
  // without an empty frame between.
  if (Object* cur = _current.Get(); cur && now >= _endsAt) {
    _ui.runtime().Destroy(cur);
    _current = {};
    _currentText.clear();
  }
  if (!_current.Get() && !_queue.empty()) {
    ToastRecord r = std::move(_queue.front());
    _queue.pop_front();
    Present(r);
  }
}

}  // namespace varko
