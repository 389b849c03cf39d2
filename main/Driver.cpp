/*
 * Plays a parsed drive script against the runtime as a small state machine. Tick passes the
 * current step to Run, which reports it done, pending or failed; a pending step is entered again
 * on the next Tick, with _phase, _t0 and _at carrying its progress in between. Text steps and
 * checks share VisibleTexts, which works out from the draw list what a user could read. Tick has
 * to be called after a frame, because a tap or drag leaves its press and release to different
 * ticks so that a frame runs between them.
 */
#include "main/Driver.h"

#include <algorithm>
#include <cmath>

#include "capture/ARManager.h"
#include "core/app/AppManager.h"
#include "main/AppHost.h"
#include "platform/ar/SimulatedARSession.h"
#include "platform/device/Device.h"
#include "platform/camera/SimulatedCamera.h"
#include "platform/qr/QrCodec.h"
#include "platform/render/UiRenderer.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {
constexpr float ROW_TOLERANCE = 4;  // labels whose tops lie this close read as one row
// Screenshots draw the moving indicator at this phase, so a rerun writes the same PNG.
constexpr double SCREENSHOT_STILL_SECONDS = 0.35;
}  // namespace

namespace {

// Whether an item paints its whole rect in an opaque colour: a plain filled image, drawn, not faded.
bool PaintsOpaque(const DrawItem& item) {
  // The cast gives null both for an item without a graphic and for a graphic of another type, so
  // neither counts as a fill.
  auto* image = dynamic_cast<const Image*>(item.graphic);
  if (!item.handle || !image || !item.visible || !image->isActiveAndEnabled()) return false;
  // A sprite or texture may have see-through parts and a Filled image may paint just part of its
  // rect, so none of them is taken to hide what lies below.
  if (!image->sprite().empty() || image->texture() || image->type == Image::Type::Filled) return false;
  // The two alphas multiply: a colour at 1.0 on an item at 0.9 gives 0.9, under the 0.99 limit, so
  // labels beneath it still count as readable.
  return image->drawnColor().a * item.alpha >= 0.99f;
}

// Shared edges count as inside, so a cover exactly as large as the label hides it.
bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Climbs the parentIndex chain until a negative index marks the top. The search starts at the
// parent, so an item does not descend from itself.
bool DescendsFrom(const std::vector<DrawItem>& items, int index, int ancestor) {
  for (int i = items[static_cast<size_t>(index)].parentIndex; i >= 0; i = items[static_cast<size_t>(i)].parentIndex)
    if (i == ancestor) return true;
  return false;
}

}  // namespace

std::vector<Driver::VisibleText> Driver::VisibleTexts(Runtime& runtime) {
  UiSystem& ui = UiSystem::Of(runtime);
  // Between frames the layout is brought up to date before positions are read; during a frame it
  // is left as it stands.
  if (!runtime.inFrame()) ui.UpdateLayout();
  Vec2 screen = ui.screenSize();
  const auto& items = ui.drawList().items();
  // What is drawn later in an opaque fill hides whatever lies wholly under it.
  std::vector<std::pair<int, Rect>> covers;
  // Each cover is cut to its clip, so a fill hides labels just where it is really drawn. The item
  // index is kept with it because draw order decides what lies on top.
  for (size_t i = 0; i < items.size(); ++i)
    if (PaintsOpaque(items[i]))
      covers.emplace_back(static_cast<int>(i),
                          Intersect(items[i].transform.Bounds(items[i].object->rect().screenRect), items[i].clip));
  std::vector<VisibleText> out;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    auto* label = dynamic_cast<const Text*>(item.graphic);
    if (!item.handle || !label || !item.visible || !label->isActiveAndEnabled() || label->isIcon()) continue;
    if (label->drawnColor().a * item.alpha <= 0.01f) continue;
    std::string shown = label->plainText();
    if (shown.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    // The rect is cut to the clip and the screen, so its centre is a point that can be tapped: a
    // label from x = -20 to 80 becomes 0 to 80, with its centre at 40 and not 30.
    Rect r = Intersect(Intersect(item.transform.Bounds(item.object->rect().screenRect), item.clip),
                       {0, 0, screen.x, screen.y});
    if (r.width <= 0 || r.height <= 0) continue;
    auto index = static_cast<int>(i);
    // A label is dropped when one single later fill holds its whole visible rect; a label covered
    // in part stays in the list. Fills that are children of the label itself are not counted
    // against it.
    bool covered = std::any_of(covers.begin(), covers.end(), [&](const std::pair<int, Rect>& c) {
      return c.first > index && Contains(c.second, r) && !DescendsFrom(items, c.first, index);
    });
    if (covered) continue;
    out.push_back({item.object, std::move(shown), r});
  }
  std::stable_sort(out.begin(), out.end(), [](const VisibleText& a, const VisibleText& b) {
    // Tops at 100 and 103 are within the tolerance, so x decides their order; tops at 100 and 105
    // are separate rows and the upper one comes first.
    if (std::fabs(a.rect.y - b.rect.y) > ROW_TOLERANCE) return a.rect.y < b.rect.y;
    return a.rect.x < b.rect.x;
  });
  return out;
}

Driver::Driver(Runtime& runtime, DriverScript script, std::function<std::string()> screenName, std::ostream& out,
               std::ostream& err)
    : _runtime(runtime), _script(std::move(script)), _screenName(std::move(screenName)), _out(out), _err(err) {}

// The one clock for step timing: _t0 and every later comparison come from here, so their
// difference is the step's age in seconds.
double Driver::Now() const { return _runtime.time().unscaledTime(); }

// Each axis is scaled on its own: on a 900x1600 screen the point (225, 400) becomes (450, 800). A
// screen of another shape stretches the two axes differently.
Vec2 Driver::ToScreen(double x, double y) const {
  Vec2 screen = UiSystem::Of(_runtime).screenSize();
  return {static_cast<float>(x * screen.x / REFERENCE_WIDTH), static_cast<float>(y * screen.y / REFERENCE_HEIGHT)};
}

// The phase arrives as an int, so the callers cast PointerPhase to int and it is turned back here.
void Driver::Pointer(int phase, Vec2 at) {
  _runtime.input().Pointer({static_cast<PointerPhase>(phase), at, {}});
}

// Steps that finish at once run one after another in the same call, so an expect-text followed by
// a dump looks at the same frame. The loop leaves at the first step that has to wait.
bool Driver::Tick() {
  while (!finished()) {
    const DriverStep& step = _script.steps[_index];
    if (!_started) {
      _started = true;
      _phase = 0;
      _t0 = Now();
    }
    Outcome o = Run(step);
    if (o == Outcome::Pending) return false;
    // _index stays on the failed step; the script counts as ended through _failed.
    if (o == Outcome::Failed) return true;
    ++_index;
    _started = false;
  }
  return true;
}

// Has to run while _index still points at the failing step, because the line number and source are
// read from there. Setting _failed makes finished() true, so no further step runs.
Driver::Outcome Driver::Fail(const std::string& why) {
  const DriverStep& step = _script.steps[_index];
  _err << "drive: line " << step.line << ": " << step.source << ": " << why << "\n";
  _err.flush();
  _failed = true;
  return Outcome::Failed;
}

// A press now, the release after the next frame, done once that frame has run.
Driver::Outcome Driver::TapAt(Vec2 at) {
  // Takes three calls: phase 0 presses, phase 1 releases, phase 2 reports done. The point is kept
  // in _at, so the release lands where the press did even if the target has moved or gone.
  switch (_phase++) {
    case 0:
      _at = at;
      Pointer(static_cast<int>(PointerPhase::Down), at);
      return Outcome::Pending;
    case 1:
      Pointer(static_cast<int>(PointerPhase::Up), _at);
      return Outcome::Pending;
    default:
      return Outcome::Done;
  }
}

bool Driver::ShowsText(const std::string& text) {
  for (auto& t : VisibleTexts(_runtime))
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

Driver::Outcome Driver::Run(const DriverStep& step) {
  using K = DriverStep::Kind;
  // The parser has already matched the count to the step kind, for example two for tap-at and five
  // for drag, so the cases index without checking.
  const auto& n = step.numbers;
  switch (step.kind) {
    case K::Tap: {
      if (_phase == 0) {
        // The object's screenRect is read next, so the layout has to be current or the tap could
        // land at an old position.
        UiSystem::Of(_runtime).UpdateLayout();
        Object* o = _runtime.FindObject(step.text);
        if (!o || !o->activeInHierarchy()) return Fail("no active object at \"" + step.text + "\"");
        const Rect& r = o->rect().screenRect;
        return TapAt({r.x + r.width / 2, r.y + r.height / 2});
      }
      // Later phases don't look the object up again, so a button that closes its own screen on the
      // press does not fail the step.
      return TapAt(_at);
    }
    case K::TapAt:
      return TapAt(_phase == 0 ? ToScreen(n[0], n[1]) : _at);
    case K::TapText: {
      if (_phase == 0) {
        // Matches part of a label, and the first match in reading order gets the tap.
        for (auto& t : VisibleTexts(_runtime))
          if (t.text.find(step.text) != std::string::npos)
            return TapAt({t.rect.x + t.rect.width / 2, t.rect.y + t.rect.height / 2});
        return Fail("no visible text contains \"" + step.text + "\"");
      }
      return TapAt(_at);
    }
    case K::Drag: {
      Vec2 from = ToScreen(n[0], n[1]), to = ToScreen(n[2], n[3]);
      if (_phase == 0) {
        _phase = 1;
        Pointer(static_cast<int>(PointerPhase::Down), from);
        return Outcome::Pending;
      }
      if (_phase == 1) {
        // The share of the drag time that has passed: 0.5 s into a 2 s drag gives 0.25, so a drag
        // from x = 100 to 300 is at 150. Zero seconds gives 1 and goes straight to the end point.
        double f = n[4] > 0 ? (Now() - _t0) / n[4] : 1;
        if (f < 1) {
          auto t = static_cast<float>(f);
          Pointer(static_cast<int>(PointerPhase::Move), {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
          return Outcome::Pending;
        }
        // The last in-between move falls short of the target, so the pointer is put exactly on it
        // before the release.
        Pointer(static_cast<int>(PointerPhase::Move), to);
        Pointer(static_cast<int>(PointerPhase::Up), to);
        _phase = 2;
        return Outcome::Pending;
      }
      return Outcome::Done;
    }
    case K::Type:
    case K::KeyBack:
      // The input is queued on the first call and the step ends on the second, which gives the app
      // a frame to handle it before the next step.
      if (_phase++ == 0) {
        if (step.kind == K::Type) _runtime.input().Text(step.text);
        else _runtime.input().PressBack();
        return Outcome::Pending;
      }
      return Outcome::Done;
    case K::Open:
      if (_phase++ == 0) {
        if (!_openScreen || !_openScreen(step.text)) return Fail("no screen is named \"" + step.text + "\"");
        return Outcome::Pending;
      }
      return Outcome::Done;
    case K::ArSession: {
      // The simulated AR session plays the timeline from now on; the AR check runs again on it.
      auto* session = dynamic_cast<ar::SimulatedARSession*>(ar::ARSession::Of(_runtime));
      std::shared_ptr<ar::SimulatedARSession> made;
      if (!session) {
        made = std::make_shared<ar::SimulatedARSession>();
        session = made.get();
      }
      std::string error;
      // The file is loaded before a newly made session is installed, so an unreadable file does
      // not replace the runtime's session.
      if (!session->LoadFile(step.text, error)) return Fail("the AR session could not be read: " + error);
      if (made) ar::ARSession::Install(_runtime, made);
      if (AppManager* app = AppManager::GetInstance(_runtime)) app->Manager<ARManager>()->Init();
      return Outcome::Done;
    }
    case K::Links: {
      // Whether the device has programs for outward links (a browser, a messaging app) from now on.
      auto* device = dynamic_cast<SimulatedDevice*>(&_runtime.device());
      if (!device) return Fail("the device's link programs cannot be changed here");
      // The parser lets through just "on" and "off", so anything but "on" means off.
      device->linkHandlers = step.text == "on";
      return Outcome::Done;
    }
    case K::CameraQr: {
      // The simulated camera's preview shows a phone screen holding a QR code of the text.
      auto* camera = dynamic_cast<camera::SimulatedCamera*>(camera::CameraService::Of(_runtime));
      if (!camera) return Fail("this run has no simulated camera");
      PixelImage code = qr::QrCodec::Encode(step.text, 360);
      if (!code.Valid()) return Fail("the text cannot be drawn as a QR code");
      camera->SetPreviewPicture(camera::SimulatedCamera::Letterbox(code, 1600, 1200));
      return Outcome::Done;
    }
    case K::Wait:
      // Counted from the step's first call, so "wait 0" is done at once without letting a frame
      // pass.
      return Now() - _t0 >= n[0] ? Outcome::Done : Outcome::Pending;
    case K::WaitScreen: {
      std::string shown = _screenName();
      // The match is tested before the time limit, so a screen that shows up on the very frame the
      // time runs out still passes.
      if (shown == step.text) return Outcome::Done;
      if (Now() - _t0 > n[0]) return Fail("the screen \"" + step.text + "\" did not open (showing \"" + shown + "\")");
      return Outcome::Pending;
    }
    case K::WaitText:
      if (ShowsText(step.text)) return Outcome::Done;
      if (Now() - _t0 > n[0]) return Fail("no visible text contains \"" + step.text + "\"");
      return Outcome::Pending;
    case K::ExpectText:
      // Judged once, on the current frame. A text that needs time to appear calls for wait-text
      // first.
      return ShowsText(step.text) ? Outcome::Done : Fail("no visible text contains \"" + step.text + "\"");
    case K::ExpectNoText:
      return ShowsText(step.text) ? Fail("a visible text contains \"" + step.text + "\"") : Outcome::Done;
    case K::Screenshot: {
      // Headless runs start drawing only when asked to.
      UiRenderer* renderer =
          &UiRenderer::OfOrInstall(_runtime, RenderOptions{AppHost::SourceDir() / "assets" / "sprites", false, Color::Black()});
      // A folder that cannot be created does not throw, since the error goes into ec; the step's
      // outcome comes from SaveSnapshot.
      std::error_code ec;
      std::filesystem::path file(step.text);
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
      return renderer->SaveSnapshot(file, SCREENSHOT_STILL_SECONDS) ? Outcome::Done
                                                                     : Fail("the screenshot could not be written");
    }
    case K::Dump:
      _out << "screen: " << _screenName() << "\n";
      for (auto& t : VisibleTexts(_runtime)) _out << t.text << "\n";
      _out.flush();
      return Outcome::Done;
  }
  return Fail("unknown step");
}

}  // namespace varko
