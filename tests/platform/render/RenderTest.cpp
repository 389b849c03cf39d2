/*
 * Builds small screens from JSON, draws them with UiRenderer and checks single pixels, pixel
 * counts or saved PNG files. Pixels are counted from the top left with y going down, while anchors
 * and positions in the JSON have y going up, so an object anchored at [0,0] shows near y 800 on
 * the 450x800 screen. The Render fixture supplies the renderer and a sprite folder. Damage adds a
 * fixed page and compares partial drawing with a full redraw of the same screen.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/render/CairoHandles.h"
#include "platform/render/TextEngine.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;

class Render : public UiFixture {
 protected:
  Render() {
    // Process id and test name together keep the folder apart from those of other tests and of
    // other runs at the same time.
    dir = fs::temp_directory_path() /
          ("varko-render-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "sprites");
    // The sprite folder is created before the renderer gets its path. The black passed here is the
    // background that several tests expect wherever nothing is drawn.
    renderer = &UiRenderer::Install(rt, RenderOptions{dir / "sprites", false, Color::Black()});
  }
  ~Render() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Compares all four channels. The default tolerance of 0.02 is about 5 steps of 255, enough for
  // rounding and blending.
  static bool Near(const Color& a, const Color& b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
           std::fabs(a.a - b.a) <= tol;
  }
  // Whether any pixel in the rect matches `pred`.
  template <class P>
  bool Any(Rect r, P pred) {
    // The right and bottom edges are excluded, so rects that touch share no pixel.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        if (pred(renderer->PixelAt(x, y))) return true;
    return false;
  }
  // Fills the whole picture with one colour. The context is declared after the surface and so is
  // released before it.
  void WritePng(const fs::path& file, int w, int h, Color c) {
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    CairoContext cr(cairo_create(s.get()));
    cairo_set_source_rgba(cr.get(), c.r, c.g, c.b, c.a);
    cairo_paint(cr.get());
    cairo_surface_write_to_png(s.get(), file.c_str());
  }

  fs::path dir;
  UiRenderer* renderer = nullptr;
};

TEST_F(Render, SnapshotIsAPngOfTheScreenWithTheUiDrawn) {
  Build(R"({"name":"Page","rect":{"stretch":true},"components":[{"type":"Image","color":"#FF0000"}],"children":[
    {"name":"Card","rect":{"sizeDelta":[200,100]},"components":[{"type":"Image","color":"#0000FF","cornerRadius":40}]},
    {"name":"Title","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,80]},
     "components":[{"type":"Text","text":"<b>Olá</b> mundo","fontSize":48,"color":"#FFFFFF","alignment":"MiddleCenter"}]}]})");
  fs::path png = dir / "shot.png";
  // No Render call comes first: SaveSnapshot draws the screen itself, and the PixelAt checks below
  // read that drawing.
  ASSERT_TRUE(renderer->SaveSnapshot(png));
  CairoSurface back(cairo_image_surface_create_from_png(png.c_str()));
  ASSERT_TRUE(SurfaceOk(back));
  EXPECT_EQ(cairo_image_surface_get_width(back.get()), 450);
  EXPECT_EQ(cairo_image_surface_get_height(back.get()), 800);
  EXPECT_TRUE(Near(renderer->PixelAt(20, 780), {1, 0, 0, 1}));
  // The card is centred and covers x 125 to 325 and y 350 to 450. The pixel at (127, 352) is in
  // that box but about 54 from the corner's centre (165, 390), beyond the radius of 40, so the red
  // page shows there.
  EXPECT_TRUE(Near(renderer->PixelAt(225, 400), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(renderer->PixelAt(127, 352), {1, 0, 0, 1}));  // outside the rounded corner
  EXPECT_TRUE(Any({100, 0, 250, 80}, [](Color c) { return c.g > 0.9f && c.b > 0.9f; }));  // white glyphs
  EXPECT_FALSE(Any({0, 0, 60, 80}, [](Color c) { return c.g > 0.5f; }));                  // centred, not at the left
}

TEST_F(Render, MaskClipsChildrenAndGroupsFade) {
  Build(R"({"name":"Viewport","rect":{"sizeDelta":[200,200]},"components":[{"type":"RectMask2D"}],"children":[
    {"name":"Big","rect":{"sizeDelta":[400,400]},"components":[{"type":"Image","color":"#00FF00"}]}]})");
  // A second Build adds another object beside the viewport, so one drawing covers both the mask
  // and the fade.
  Build(R"({"name":"Faded","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[50,50]},
    "components":[{"type":"CanvasGroup","alpha":0.5},{"type":"Image","color":"#FFFFFF"}]})");
  renderer->Render();
  // The viewport covers y 300 to 500 and Big covers y 200 to 600, so y 280 is a place only the
  // mask keeps black.
  EXPECT_TRUE(Near(renderer->PixelAt(225, 400), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(renderer->PixelAt(225, 280), {0, 0, 0, 1}));  // inside Big, outside the mask
  // White at alpha 0.5 over the black background gives 0.5 in each colour channel.
  EXPECT_TRUE(Near(renderer->PixelAt(10, 790), {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(Render, RichTextColourIsDrawn) {
  Build(R"({"name":"L","rect":{"sizeDelta":[400,100]},
    "components":[{"type":"Text","text":"<color=#FF0000>MMMM</color>","fontSize":72,"fontStyle":"Bold","color":"#FFFFFF"}]})");
  renderer->Render();
  // The label's own colour is white, so a pixel high in green would mean that the colour tag was
  // not applied.
  EXPECT_TRUE(Any({25, 350, 400, 100}, [](Color c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; }));
  EXPECT_FALSE(Any({25, 350, 400, 100}, [](Color c) { return c.g > 0.8f; }));
}

TEST_F(Render, SpritesAndTexturesAreDrawnAndMeasured) {
  WritePng(dir / "sprites" / "dot.png", 16, 8, {1, 1, 0, 1});
  Object* icon = Build(R"({"name":"Icon","components":[{"type":"Image","sprite":"dot"}]})");
  // Takes the size from the sprite file, 16 by 8, replacing whatever size the rect had.
  icon->GetComponent<Image>()->SetNativeSize();
  Build(R"({"name":"Tinted","rect":{"anchoredPosition":[0,100],"sizeDelta":[40,40]},
    "components":[{"type":"Image","sprite":"dot","color":"#00FFFF"}]})");
  auto tex = std::make_shared<PixelImage>();
  tex->width = 2;
  tex->height = 2;
  // Rows run from the top: red and green, then blue and white. The uvRect counts from the bottom
  // left, so its upper right quarter is the green pixel.
  tex->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Object* raw = Build(R"({"name":"Raw","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[100,100]},
    "components":[{"type":"RawImage","uvRect":[0.5,0.5,0.5,0.5]}]})");
  raw->GetComponent<RawImage>()->SetTexture(tex);
  renderer->Render();
  EXPECT_EQ(icon->rect().sizeDelta, (Vec2{16, 8}));
  auto c1 = renderer->PixelAt(225, 400), c2 = renderer->PixelAt(50, 750);
  EXPECT_TRUE(Near(c1, {1, 1, 0, 1})) << c1.r << " " << c1.g << " " << c1.b << " " << c1.a;
  EXPECT_TRUE(Near(c2, {0, 1, 0, 1})) << c2.r << " " << c2.g << " " << c2.b << " " << c2.a;
  // Tint and sprite are multiplied per channel: (1, 1, 0) times (0, 1, 1) gives (0, 1, 0).
  EXPECT_TRUE(Near(renderer->PixelAt(225, 300), {0, 1, 0, 1}));  // yellow sprite times a cyan tint  // top right quarter of the texture
}

TEST_F(Render, PangoMeasuresWhatItDraws) {
  Object* label = Build(R"({"name":"L","rect":{"sizeDelta":[200,0]},"components":[
    {"type":"Text","text":"a fairly long sentence that wraps over a few lines","fontSize":20},
    {"type":"ContentSizeFitter","verticalFit":"PreferredSize"}]})");
  ui.UpdateLayout();
  // The rect starts with height 0, so this height comes from the fitter, which asks the text
  // engine how tall the wrapped text is at width 200.
  float h = label->rect().screenRect.height;
  EXPECT_GT(h, 40);
  EXPECT_LT(h, 200);
  // The preferred width is that of the unwrapped text, so it is larger than the 200 that forces
  // the wrap.
  EXPECT_GT(label->GetComponent<Text>()->preferredWidth(), 200);
}

TEST_F(Render, BadInputDrawsWithoutCrashOrLeavingTheParentClip) {
  // Each child has one bad or extreme value: a sprite name leading out of the sprite folder, an
  // unknown font, a negative size, a huge scale and radius, a scale of zero. They share one masked
  // parent, so anything drawn too far shows up outside it.
  Build(R"({"name":"Frame","rect":{"sizeDelta":[100,60]},"components":[{"type":"RectMask2D"}],"children":[
    {"name":"Long","rect":{"stretch":true},"components":[{"type":"Text","fontSize":30,"color":"#FFFFFF",
      "horizontalOverflow":"Overflow","verticalOverflow":"Overflow"}]},
    {"name":"NoSprite","rect":{"sizeDelta":[20,20]},"components":[{"type":"Image","sprite":"../../etc/passwd","color":"#FF00FF"}]},
    {"name":"NoFont","rect":{"sizeDelta":[80,20]},"components":[{"type":"Text","text":"x","font":"No Such Font Bold"}]},
    {"name":"Negative","rect":{"sizeDelta":[-50,-50]},"components":[{"type":"Image"}]},
    {"name":"Huge","rect":{"scale":[1000000,1000000]},"components":[{"type":"Image","color":"#00FFFF","cornerRadius":1e9}]},
    {"name":"Flat","rect":{"scale":[0,0]},"components":[{"type":"Image"}]},
    {"name":"Field","rect":{"sizeDelta":[90,30]},"components":[{"type":"Image"},{"type":"InputField"}]}]})");
  Object* frame = canvas->Find("Frame");
  std::string lots;
  // Makes a million bytes of text; the line after adds bytes that are not valid UTF-8 and tags
  // that are never closed.
  for (int i = 0; i < 200000; ++i) lots += "word ";
  lots += "\xFF\xFE<b>broken<i>";
  frame->Find("Long")->GetComponent<Text>()->SetText(lots);
  auto* field = frame->Find("Field")->GetComponent<InputField>();
  field->ActivateInputField();
  Type(std::string(3000, 'z'));
  // Goes through a single pixel and a very tall, narrow screen. The list ends at 450x800 because
  // the checks below use coordinates of that size.
  for (Vec2 size : {Vec2{450, 800}, Vec2{1, 1}, Vec2{3, 20000}, Vec2{1280, 720}, Vec2{450, 800}}) {
    ui.SetScreenSize(size);
    renderer->Render();
    ASSERT_GT(renderer->width(), 0);
  }
  // The on-screen keyboard is drawn while a field has focus and would colour the lower area that
  // has to stay black.
  field->DeactivateInputField();
  renderer->Render();
  const Rect clip = ui.drawList().Find(frame->Find("Long"))->clip;
  // The label overflows in both directions, yet its clip must be exactly the frame's rect.
  EXPECT_EQ(clip, frame->rect().screenRect);
  for (auto& item : ui.drawList().items()) {
    // Looks at direct children of the frame only, whose clip must not be widened by their own size
    // or scale.
    if (item.object != frame && item.object->parent() == frame) {
      EXPECT_EQ(item.clip, clip) << item.object->name();
    }
  }
  // Nothing drawn outside the frame: the screen there keeps the background.
  EXPECT_FALSE(Any({0, 0, 450, 360}, [](Color c) { return c.r > 0.05f || c.g > 0.05f || c.b > 0.05f; }));
  // The frame covers y 370 to 430, so both checked areas stay 10 pixels clear of its edges.
  EXPECT_FALSE(Any({0, 440, 450, 360}, [](Color c) { return c.r > 0.05f || c.g > 0.05f || c.b > 0.05f; }));
}

TEST_F(Render, UnwritableSnapshotPathFails) {
  // The folder does not exist and is not created; the failure comes back as false.
  EXPECT_FALSE(renderer->SaveSnapshot(dir / "no-such-folder" / "x.png"));
}

TEST_F(Render, KeyboardIsDrawnWhileAFieldHasFocus) {
  Object* f = Build(R"({"name":"F","rect":{"sizeDelta":[300,40]},"components":[{"type":"Image"},{"type":"InputField"}]})");
  f->GetComponent<InputField>()->ActivateInputField();
  renderer->Render();
  // The bottom left pixel is far from the centred 300x40 field, so only the keyboard's background
  // can colour it.
  EXPECT_TRUE(Near(renderer->PixelAt(1, 799), {0xD1 / 255.0f, 0xD5 / 255.0f, 0xDB / 255.0f, 1}));
  f->GetComponent<InputField>()->DeactivateInputField();
  renderer->Render();
  EXPECT_TRUE(Near(renderer->PixelAt(1, 799), {0, 0, 0, 1}));
}


// Counts the pixels of the rect that match `pred`.
template <class P>
int Count(UiRenderer& r, Rect rect, P pred) {
  int n = 0;
  // Same bounds as Any: right and bottom are excluded, so the areas 0 to 96 and 96 to 200 counted
  // below do not overlap.
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
      if (pred(r.PixelAt(x, y))) ++n;
  return n;
}

TEST_F(Render, IconsAreGlyphsOfTheIconFontInTheLabelsColour) {
  // The same icon by ligature name and by code point, and a name the font does not know.
  Build(R"({"name":"Icons","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"}],"children":[
    {"name":"ByName","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[96,96]},
     "components":[{"type":"Text","icon":"wifi_off","fontSize":96,"color":"#FF0000","alignment":"MiddleCenter"}]},
    {"name":"ByCode","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[96,96],"anchoredPosition":[200,0]},
     "components":[{"type":"Text","icon":"U+E648","fontSize":96,"color":"#FF0000","alignment":"MiddleCenter"}]}]})");
  renderer->Render();
  auto red = [](Color c) { return c.r > 0.9f && c.g < 0.2f && c.b < 0.2f; };
  int byName = Count(*renderer, {0, 0, 96, 96}, red);
  int byCode = Count(*renderer, {200, 0, 96, 96}, red);
  EXPECT_GT(byName, 500);  // a filled glyph, not a thin letter run
  // Both ways of naming the icon must lead to the same glyph; 5 percent is left for edge pixels
  // that fall differently.
  EXPECT_NEAR(byName, byCode, byName / 20);
  EXPECT_EQ(Count(*renderer, {96, 0, 104, 96}, red), 0);  // one glyph of the icon's size, not the name's letters
  TextEngine engine;
  // A Text that belongs to no object is enough for measuring, as the engine works from its fields.
  Text icon;
  icon.icon = "wifi_off";
  icon.fontSize = 24;
  Vec2 size = engine.Measure(icon, 0);
  // An icon is as wide as its font size. Had the name been set as plain letters, eight of them
  // would be much wider than 24.
  EXPECT_NEAR(size.x, 24, 1);
  // U+E648 takes three bytes in UTF-8: 0xE0 + 0x0E, 0x80 + 0x19 and 0x80 + 0x08, which is EE 99
  // 88.
  EXPECT_EQ(TextEngine::IconText("U+E648"), "\xEE\x99\x88");
  EXPECT_EQ(TextEngine::IconText("0xe648"), "\xEE\x99\x88");
  EXPECT_EQ(TextEngine::IconText("face"), "face");        // a ligature name, though it reads as hex
  EXPECT_EQ(TextEngine::IconText("U+D800"), "U+D800");    // no surrogate code points
  // Unicode ends at U+10FFFF, so one past it is returned as the plain text it came as.
  EXPECT_EQ(TextEngine::IconText("U+110000"), "U+110000");
}

TEST_F(Render, EllipsisKeepsALongLabelOnOneLineInsideItsRect) {
  Build(R"({"name":"Back","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"}],"children":[
    {"name":"Long","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[120,24]},
     "components":[{"type":"Text","text":"Comfortline 200 TSI 1.0 Flex Automático","fontSize":16,"color":"#000000","ellipsis":true}]}]})");
  renderer->Render();
  auto ink = [](Color c) { return c.r < 0.5f; };
  EXPECT_GT(Count(*renderer, {100, 0, 20, 24}, ink), 0);  // the ellipsis at the right end
  // The area right of the rect stays free of ink, so the text is really shortened and not just
  // drawn past the edge.
  EXPECT_EQ(Count(*renderer, {120, 0, 200, 60}, ink), 0);
  EXPECT_EQ(Count(*renderer, {0, 24, 120, 40}, ink), 0);  // no second line
  TextEngine engine;
  Text label;
  label.SetText("Comfortline 200 TSI 1.0 Flex Automático");
  label.fontSize = 16;
  label.ellipsis = true;
  // Asks the engine directly at the same width of 120, which shows that the shortening happens in
  // the Pango layout and is not merely a clip at drawing time.
  auto layout = engine.Layout(label, 120);
  EXPECT_TRUE(pango_layout_is_ellipsized(layout.get()));
  EXPECT_EQ(pango_layout_get_line_count(layout.get()), 1);
  label.ellipsis = false;
  EXPECT_GT(pango_layout_get_line_count(engine.Layout(label, 120).get()), 1);  // without it the label wraps
}

TEST_F(Render, ElevationCastsASoftShadowBelowTheCard) {
  Build(R"({"name":"Back","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"}],"children":[
    {"name":"Card","rect":{"sizeDelta":[200,100]},"components":[{"type":"Image","color":"#FFFFFF","cornerRadius":24,"elevation":3}]},
    {"name":"Flat","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"sizeDelta":[100,50]},"components":[{"type":"Image","color":"#FFFFFF"}]}]})");
  // Card and page are both white, so any pixel below white can only come from the shadow.
  renderer->Render();
  Color under = renderer->PixelAt(225, 455);  // 5 below the card's bottom edge at y 450
  EXPECT_LT(under.r, 0.97f);
  EXPECT_GT(under.r, 0.6f);                                  // soft, not a solid band
  EXPECT_LT(renderer->PixelAt(225, 452).r, under.r);        // darkest close to the edge
  EXPECT_TRUE(Near(renderer->PixelAt(225, 400), {1, 1, 1, 1}));  // the card itself stays white
  EXPECT_TRUE(Near(renderer->PixelAt(225, 520), {1, 1, 1, 1}));  // the shadow ends
  // Flat covers y 750 to 800, so this pixel is 5 above its top edge.
  EXPECT_TRUE(Near(renderer->PixelAt(50, 745), {1, 1, 1, 1}));   // no elevation, no shadow
}

TEST_F(Render, TheProgressIndicatorIsARingArcThatTurns) {
  Build(R"({"name":"Back","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"}],"children":[
    {"name":"Spinner","rect":{"sizeDelta":[40,40]},"components":[{"type":"ProgressIndicator","color":"#2563EB","strokeWidth":4}]}]})");
  auto blue = [](Color c) { return c.b > 0.8f && c.r < 0.4f; };
  renderer->Render();
  // The spinner's 40x40 rect on the centre of the screen. A minimum count is used because the
  // length of the arc depends on the moment of drawing.
  int first = Count(*renderer, {205, 380, 40, 40}, blue);
  EXPECT_GT(first, 60);
  // The corners of this inner square are about 14 from the centre, less than the inner radius of
  // 16 that a stroke of 4 leaves in a circle of radius 20.
  EXPECT_EQ(Count(*renderer, {215, 390, 20, 20}, blue), 0);  // a ring, hollow inside
  EXPECT_EQ(Count(*renderer, {0, 0, 200, 370}, blue), 0);
  // Samples three seconds in steps of 0.05: the arc must neither vanish nor close, staying between
  // 60 and 270 degrees. The bounds use a shortened pi slightly below the real one, which the slack
  // on the upper bound absorbs.
  for (double t = 0; t < 3; t += 0.05) {
    auto arc = ProgressIndicator::ArcAt(t);
    EXPECT_GE(arc.sweep, 60 * 3.14159 / 180 - 1e-6);
    EXPECT_LE(arc.sweep, 270 * 3.14159 / 180 + 1e-3);
  }
  EXPECT_NE(ProgressIndicator::ArcAt(0.2).start, ProgressIndicator::ArcAt(0.9).start);
  // The JSON does not set this, so it checks the default: an indicator does not take part in
  // pointer hits.
  EXPECT_FALSE(rt.FindObject("Canvas/Back/Spinner")->GetComponent<ProgressIndicator>()->raycastTarget);
}

// A still draws the indicator at the given phase, so the same screen writes the same file later on.
TEST_F(Render, AStillSnapshotIsTheSameFileWhateverTheClockSays) {
  Build(R"({"name":"Back","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"}],"children":[
    {"name":"Spinner","rect":{"sizeDelta":[40,40]},"components":[{"type":"ProgressIndicator","color":"#2563EB"}]}]})");
  // Reads the file in binary and whole, so the comparison covers every byte of the PNG and not
  // just its pixels.
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(renderer->SaveSnapshot(dir / "a.png", 0.35));
  Frames(37);  // the clock moves on by about 0.6 s
  ASSERT_TRUE(renderer->SaveSnapshot(dir / "b.png", 0.35));
  // Without the second argument the phase comes from the running clock, so the arc differs from
  // the one at 0.35.
  ASSERT_TRUE(renderer->SaveSnapshot(dir / "live.png"));
  EXPECT_EQ(bytes(dir / "a.png"), bytes(dir / "b.png"));
  EXPECT_NE(bytes(dir / "a.png"), bytes(dir / "live.png")) << "without a still the arc follows the clock";
}

TEST_F(Render, APressShowsTheDarkenedFillInTheSameFrame) {
  Object* b = Build(R"({"name":"Filled","rect":{"sizeDelta":[200,48]},"components":[{"type":"Image","color":"#2563EB","cornerRadius":24},{"type":"Button"}]})");
  // The button needs its place on screen before Center can aim at it, so a frame and a layout come
  // before the press.
  Frame();
  ui.UpdateLayout();
  Press(Center(b));
  // No Frame between the press and this drawing: the darker fill must not wait for the next
  // update.
  renderer->Render();
  Color pressed = renderer->PixelAt(225, 400);
  // Pressed means each colour channel times 0.88. For red, 37 becomes about 32.6, a difference of
  // only 0.017, which the default tolerance of 0.02 would miss; hence 0.01.
  EXPECT_TRUE(Near(pressed, {0x25 / 255.0f * 0.88f, 0x63 / 255.0f * 0.88f, 0xEB / 255.0f * 0.88f, 1}, 0.01f));
  Release(Center(b));
  renderer->Render();
  EXPECT_TRUE(Near(renderer->PixelAt(225, 400), {0x25 / 255.0f, 0x63 / 255.0f, 0xEB / 255.0f, 1}, 0.01f));
}


// Drawing only what changed: a screen where one thing at a time changes, drawn by the renderer
// under test (which redraws only the damaged part) and, after each change, by a second renderer
// from scratch; the two pictures must be the same pixel for pixel.
class Damage : public Render {
 protected:
  // Card, label and badge lie apart on a plain page, so a change to one leaves the others outside
  // the damaged area. The card has an elevation because its shadow reaches beyond its rect and has
  // to be redrawn with it.
  Damage() {
    Build(R"({"name":"Page","rect":{"stretch":true},"components":[{"type":"Image","color":"#EEEEEE"}],"children":[
      {"name":"Card","rect":{"anchoredPosition":[0,200],"sizeDelta":[300,120]},
       "components":[{"type":"Image","color":"#FFFFFF","cornerRadius":12,"elevation":2}]},
      {"name":"Label","rect":{"anchoredPosition":[0,-100],"sizeDelta":[300,60]},
       "components":[{"type":"Text","text":"first","fontSize":24,"color":"#000000"}]},
      {"name":"Badge","rect":{"anchoredPosition":[-150,-300],"sizeDelta":[40,40]},
       "components":[{"type":"Image","color":"#FF0000"}]}]})");
  }
  // The whole screen drawn anew by a renderer of its own, compared with the one under test.
  void ExpectSameAsFullDrawing(const char* step) {
    // Draws just what changed since the last Render, so the caller must have drawn the screen once
    // before making its change.
    renderer->Render();
    std::vector<uint32_t> partial(static_cast<size_t>(renderer->width()) * renderer->height());
    // Copied row by row because a row in the renderer may be longer than width times 4 bytes. The
    // copy is needed since the full drawing below goes into the renderer's own pixels.
    for (int y = 0; y < renderer->height(); ++y)
      std::memcpy(&partial[static_cast<size_t>(y) * renderer->width()], renderer->pixels() + y * renderer->stride(),
                  static_cast<size_t>(renderer->width()) * 4);
    // Drops what the renderer holds as up to date, so the next Render draws the whole screen even
    // though nothing has changed.
    renderer->Invalidate();
    renderer->Render();
    size_t differ = 0;
    for (int y = 0; y < renderer->height(); ++y)
      for (int x = 0; x < renderer->width(); ++x)
        differ += partial[static_cast<size_t>(y) * renderer->width() + x] !=
                  *reinterpret_cast<const uint32_t*>(renderer->pixels() + y * renderer->stride() + x * 4);
    EXPECT_EQ(differ, 0u) << step;
  }
};

TEST_F(Damage, AnUnchangedScreenIsNotDrawnAgain) {
  Frame();
  renderer->Render();
  const uint64_t drawn = renderer->drawings();
  Frames(3);
  // Render is called, but with nothing changed it must return without drawing, which the counter
  // shows.
  renderer->Render();
  EXPECT_EQ(renderer->drawings(), drawn);
  EXPECT_FALSE(ui.drawingChanged());
  rt.FindObject("Canvas/Page/Badge")->GetComponent<Image>()->SetColor({0, 1, 0, 1});
  Frame();
  EXPECT_TRUE(ui.drawingChanged());
  renderer->Render();
  EXPECT_EQ(renderer->drawings(), drawn + 1);
  // The badge is offset by (-150, -300) from the centre (225, 400), and with y going up that puts
  // it at pixel (75, 700).
  EXPECT_TRUE(Near(renderer->PixelAt(75, 700), {0, 1, 0, 1}));
}

TEST_F(Damage, EachChangeDrawnInPartLooksAsTheWholeScreenDrawnAnew) {
  Frame();
  // The first drawing covers the whole screen; without it the first step would not test a partial
  // one.
  renderer->Render();
  Object* card = rt.FindObject("Canvas/Page/Card");
  Text* label = rt.FindObject("Canvas/Page/Label")->GetComponent<Text>();
  Object* badge = rt.FindObject("Canvas/Page/Badge");
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  // The steps build on each other: the card is rotated where the earlier step moved it. Moving and
  // hiding also need the old place drawn again, or remains of the object would stay there.
  const std::vector<Step> steps = {
      {"label text", [&] { label->SetText("second, longer"); }},
      {"card moved (and its shadow)", [&] { card->rect().anchoredPosition = {40, 150}; }},
      {"badge hidden", [&] { badge->SetActive(false); }},
      {"badge shown again", [&] { badge->SetActive(true); }},
      {"label colour", [&] { label->SetColor({0, 0, 1, 1}); }},
      {"card rotated", [&] { card->rect().rotation = 10; }},
  };
  for (const Step& s : steps) {
    s.change();
    // The frame lets the UI take up the change before the renderer is asked to draw it.
    Frame();
    ExpectSameAsFullDrawing(s.name);
  }
}

TEST_F(Damage, ALabelIsLaidOutAgainOnlyWhenItChanges) {
  Frame();
  renderer->Render();
  // Taken after the first drawing, when the label has already been laid out once; later counts are
  // relative to this.
  const uint64_t made = renderer->layoutsMade();
  Text* label = rt.FindObject("Canvas/Page/Label")->GetComponent<Text>();
  for (int i = 0; i < 3; ++i) {
    // The badge goes to x -150, -140 and -130, so the first round leaves it where it was and the
    // other two really move it.
    rt.FindObject("Canvas/Page/Badge")->rect().anchoredPosition = {-150.0f + static_cast<float>(i) * 10, -300};
    Frame();
    // Forces the label to be drawn again in each round, so an unchanged count proves that its
    // layout was reused and not that the label was skipped.
    renderer->Invalidate();
    renderer->Render();
  }
  EXPECT_EQ(renderer->layoutsMade(), made);
  label->SetText("changed");
  Frame();
  renderer->Render();
  // Exactly one more: a new text costs a single layout, although both the frame and the drawing
  // may need it.
  EXPECT_EQ(renderer->layoutsMade(), made + 1);
  // Assigned directly and not through a Set method, so the renderer has to notice the new size
  // without being told.
  label->fontSize = 30;
  Frame();
  renderer->Render();
  EXPECT_EQ(renderer->layoutsMade(), made + 2);
}

}  // namespace
}  // namespace varko::testing
