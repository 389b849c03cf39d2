#pragma once

#include <filesystem>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/render/CairoHandles.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawState.h"

namespace varko {

class Runtime;
class RenderResources;
class UiSystem;
struct DrawItem;
class Image;
class ProgressIndicator;
class RawImage;
class Text;

struct RenderOptions {
  // Sprites by name are read from <spritesFolder>/<name>.png.
  std::filesystem::path spritesFolder;
  // Draw in every frame's render phase (the window); tests and headless runs draw on demand.
  bool renderEveryFrame = false;
  Color background = Color::Black();
};

// Draws the active UI trees into an RGBA surface of the screen's size with cairo and pango:
// images (colour, sprite or texture, fill, rounded corners, shadows by elevation), raw images,
// the indeterminate progress indicator, labels with their
// markup, the text caret, and the simulated keyboard; every item is cut to its clip. Missing
// sprites draw as their colour, missing fonts fall back to the system's sans font.
class UiRenderer {
 public:
  static constexpr int MAX_SIDE = 8192;

  // Creates the runtime's renderer (replacing the UI's text estimate with real measuring).
  static UiRenderer& Install(Runtime& runtime, RenderOptions options);
  static UiRenderer* Of(Runtime& runtime);
  // The runtime's renderer, installed with these options when nothing draws yet (headless runs
  // draw only on demand).
  static UiRenderer& OfOrInstall(Runtime& runtime, const RenderOptions& options);

  UiRenderer(Runtime& runtime, RenderOptions options);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws the current UI; outside a frame it lays out first. Only the part of the screen that
  // changed since the last drawing is drawn again; an unchanged screen is not drawn at all.
  void Render();
  // The next Render draws the whole screen again, whatever changed.
  void Invalidate() { _drawnValid = false; }
  // Draws the whole current UI onto another cairo target of the screen's size (a recording).
  void DrawFrameTo(cairo_t* cr);
  // How many drawings changed the pixels, so a window shows a frame only when it is new.
  uint64_t drawings() const { return _drawings; }
  // How many label layouts were made (a label's layout is kept until it changes).
  uint64_t layoutsMade() const { return _layoutsMade; }
  // Draws and writes a PNG; false when the file cannot be written. With `stillSeconds` the
  // moving parts (the progress indicator) are drawn as at that time, so a still of the same
  // screen is the same file on every run.
  bool SaveSnapshot(const std::filesystem::path& path, std::optional<double> stillSeconds = std::nullopt);

  // The last drawing: premultiplied ARGB32 rows (cairo's layout), for the window.
  const unsigned char* pixels() const;
  int width() const;
  int height() const;
  int stride() const;
  // One pixel of the last drawing, straight alpha; transparent outside the surface.
  Color PixelAt(int x, int y) const;

 private:
  bool EnsureSurface();
  void Draw(cairo_t* cr, const DrawItem& item);
  void DrawImage(cairo_t* cr, const Image& image, const DrawItem& item, Color color, float alpha);
  void DrawRawImage(cairo_t* cr, const RawImage& image, const DrawItem& item, Color color, float alpha);
  void DrawText(cairo_t* cr, const Text& text, const DrawItem& item, Color color, float alpha);
  void DrawIndicator(cairo_t* cr, const ProgressIndicator& ind, const DrawItem& item, Color color, float alpha);
  void DrawKeyboard(cairo_t* cr);
  void DrawShadow(cairo_t* cr, const Rect& r, double radius, int level, float scale, float alpha);
  void DrawAll(cairo_t* cr, const Rect& area);
  // A label's layout, made again only when its text, style or width changes.
  struct CachedLayout {
    std::string key;
    PangoLayoutPtr layout;
    PangoRectangle logical{};
  };
  const CachedLayout& LayoutOf(const Text& text, float wrapWidth, float rw, float rh, bool wrap);
  void PruneLayouts();

  Runtime& _runtime;
  UiSystem& _ui;
  RenderOptions _options;
  std::shared_ptr<RenderResources> _resources;
  CairoSurface _surface;
  int _hook = 0;
  std::optional<double> _stillSeconds;
  DrawState _drawn;
  bool _drawnValid = false;
  uint64_t _drawings = 0;
  uint64_t _layoutsMade = 0;
  std::unordered_map<const Text*, CachedLayout> _layouts;
  int _rendersSincePrune = 0;
  // Soft shadows drawn once per card size and elevation, then painted.
  std::map<std::string, CairoSurface> _shadows;
};

}  // namespace varko
