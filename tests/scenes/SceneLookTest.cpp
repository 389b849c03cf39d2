#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/text/TranslationTable.h"
#include "core/ui/widgets/Stylesheet.h"
#include "platform/render/TextEngine.h"
#include "platform/render/UiRenderer.h"
#include "platform/runtime/SceneTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnapPager.h"
#include "platform/ui/SnapScrollWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiResources.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

namespace fs = std::filesystem;
const fs::path SCENES = fs::path(VARKO_SOURCE_DIR) / "scenes";

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// A scene file as the runtime builds it: a template instance (a variant) resolved into its tree.
nlohmann::json ReadScene(const fs::path& file) {
  nlohmann::json j = ReadJson(file);
  if (!SceneTemplate::IsInstance(j)) return j;
  std::map<std::string, nlohmann::json> templates;
  auto resolved = SceneTemplate::Resolve(j, [&](const std::string& path) -> const nlohmann::json* {
    auto it = templates.find(path);
    if (it == templates.end()) it = templates.emplace(path, ReadJson(SCENES / (path + ".json"))).first;
    return &it->second;
  });
  EXPECT_TRUE(resolved) << file;
  return resolved ? *resolved : nlohmann::json::object();
}

// Every scene file but the style sheet: Main, the screens and the pop-up templates.
std::vector<fs::path> SceneFiles() {
  std::vector<fs::path> out;
  for (auto& e : fs::recursive_directory_iterator(SCENES))
    if (e.path().extension() == ".json" && e.path().filename() != "Stylesheet.json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The screens and pop-ups, each built on its own: every file but Main.
std::vector<fs::path> ScreenFiles() {
  auto all = SceneFiles();
  std::erase_if(all, [](const fs::path& p) { return p.filename() == "Main.json"; });
  return all;
}

template <class F>
void ForEachObject(const nlohmann::json& o, const F& fn) {
  if (!o.is_object()) return;
  fn(o);
  if (auto it = o.find("children"); it != o.end() && it->is_array())
    for (auto& c : *it) ForEachObject(c, fn);
}

// Every icon a scene names (its resolved tree, overrides included) is one glyph of the icon font:
// a name the font does not know draws its letters or nothing, leaving an empty icon circle.
TEST(SceneLook, EveryIconIsAGlyphOfTheIconFont) {
  TextEngine engine;
  std::map<std::string, std::string> bad;
  size_t icons = 0;
  for (auto& file : SceneFiles()) {
    auto j = ReadScene(file);
    auto roots = j.contains("objects") ? j["objects"] : nlohmann::json::array({j});
    for (auto& root : roots)
      ForEachObject(root, [&](const nlohmann::json& o) {
        for (auto& c : o.value("components", nlohmann::json::array())) {
          const std::string icon = c.is_object() ? c.value("icon", std::string()) : std::string();
          if (icon.empty() || icon.rfind("U+", 0) == 0 || icon.rfind("0x", 0) == 0) continue;
          ++icons;
          PangoLayoutPtr layout(pango_layout_new(engine.context()));
          auto font = TextEngine::Font(TextEngine::ICON_FAMILY, 24, FontStyle::Normal);
          pango_layout_set_font_description(layout.get(), font.get());
          const std::string shown = TextEngine::IconText(icon);
          pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));
          PangoRectangle ink, logical;
          pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
          // One glyph about the font's size, with ink: not a run of letters, not a blank.
          if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0 || logical.width > 36 || ink.width <= 0)
            bad[fs::relative(file, SCENES).string() + ": " + o.value("name", std::string("?"))] = icon;
        }
      });
  }
  EXPECT_GT(icons, 50u);
  EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}

TEST(SceneLook, ScenesNameStyleTokensNeverRawValues) {
  Stylesheet sheet = Stylesheet::FromJson(ReadJson(SCENES / "Stylesheet.json"));
  auto files = SceneFiles();
  ASSERT_GE(files.size(), 11u);
  for (auto& file : files) {
    SCOPED_TRACE(fs::relative(file, SCENES).string());
    auto j = ReadScene(file);
    auto roots = j.contains("objects") ? j["objects"] : nlohmann::json::array({j});
    for (auto& root : roots)
      ForEachObject(root, [&](const nlohmann::json& o) {
        for (auto& c : o.value("components", nlohmann::json::array())) {
          std::string where = o.value("name", std::string("?")) + "/" + c.value("type", std::string());
          if (c.contains("color")) {
            EXPECT_TRUE(sheet.FindColor(c["color"].get<std::string>())) << where;
          }
          if (auto colors = c.find("colors"); colors != c.end())
            for (auto& [k, v] : colors->items())
              if (v.is_string()) {
                EXPECT_TRUE(sheet.FindColor(v.get<std::string>())) << where << " " << k;
              }
          if (c.value("type", std::string()) == "Text") {
            EXPECT_FALSE(c.contains("fontSize") || c.contains("font") || c.contains("fontStyle")) << where;
            ASSERT_TRUE(c.contains("textStyle")) << where;
            EXPECT_TRUE(sheet.GetFont(c["textStyle"].get<std::string>())) << where;
          }
        }
      });
  }
}

// Each screen with all of its parts shown, its labels holding their texts in one language, laid
// out at the reference size with the real text engine.
class ScreenLayout : public UiFixture, public ::testing::WithParamInterface<std::string_view> {
 protected:
  ScreenLayout() {
    Stylesheet::Install(rt);
    UiRenderer::Install(rt, RenderOptions{});
    std::ifstream csv(fs::path(VARKO_SOURCE_DIR) / "assets/VarkoAppTranslate.csv");
    std::stringstream text;
    text << csv.rdbuf();
    table = TranslationTable::Parse(text.str()).table;
  }

  // The description with every object shown, the components this test has no type for left out,
  // and each Localize key's text put into the label beside it.
  nlohmann::json Prepare(nlohmann::json o) {
    o["active"] = true;
    nlohmann::json kept = nlohmann::json::array();
    std::string key;
    for (auto& c : o.value("components", nlohmann::json::array())) {
      if (c.value("type", std::string()) == "Localize") key = c.value("key", std::string());
      if (rt.registry().Has(c.value("type", std::string()))) kept.push_back(c);
    }
    for (auto& c : kept)
      if (c["type"] == "Text" && !key.empty() && table)
        if (const std::string* t = table->Find(GetParam(), key)) c["text"] = *t;
    o["components"] = kept;
    if (o.contains("children"))
      for (auto& ch : o["children"]) ch = Prepare(ch);
    return o;
  }

  std::optional<TranslationTable> table;
};

TEST_P(ScreenLayout, LabelsFitInsideTheirParentsAndTargetsAreLargeEnough) {
  ASSERT_TRUE(table);
  const Rect screen{0, 0, 450, 800};
  auto inside = [](const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
  };
  for (auto& file : ScreenFiles()) {
    SCOPED_TRACE(fs::relative(file, SCENES).string());
    Object* root = Build(Prepare(ReadScene(file)));
    ASSERT_TRUE(root);
    ui.UpdateLayout();
    // What a scroll view or a pager holds may lie past the screen: it is scrolled into view and clipped.
    std::function<void(Object&, bool)> check = [&](Object& o, bool scrolled) {
      const Rect& r = o.rect().screenRect;
      if (!scrolled) {
        EXPECT_TRUE(inside(r, screen)) << o.Path();
      }
      if (auto* label = o.GetComponent<Text>(); label && o.parent()) {
        EXPECT_TRUE(inside(r, o.parent()->rect().screenRect)) << o.Path();
        if (!label->ellipsis && !label->text().empty()) {
          Vec2 size = ui.resources().MeasureText(*label, r.width);
          EXPECT_LE(size.y, r.height + 1) << o.Path() << " \"" << label->text() << "\" needs " << size.y;
        }
      }
      if (o.GetComponent<Button>()) {
        EXPECT_TRUE(r.width >= 48 && r.height >= 48) << o.Path() << " is a small target";
      }
      const bool scrolls = scrolled || o.GetComponent<ScrollRect>() != nullptr || o.GetComponent<SnapScrollWheel>() != nullptr ||
                         o.GetComponent<SnapPager>() != nullptr;
      for (auto& c : o.children()) check(*c, scrolls);
    };
    check(*root, false);
    rt.Destroy(root);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayout, ::testing::ValuesIn(TranslationTable::LANGUAGE_COLUMNS),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace varko::testing
