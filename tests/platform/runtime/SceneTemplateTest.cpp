/*
 * Resolves scene entries that name a template and checks the plain JSON that comes out. The
 * fixture keeps template files in a map, and its Resolve helper passes SceneTemplate a lookup into
 * that map in place of a file loader. Log lines are gathered in one string, so a test can ask for
 * a certain message or for silence. The expectations build on the same few templates: a bar with a
 * nested cell, a variant of the bar and one template that names itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneTemplate.h"

namespace varko {
namespace {

using nlohmann::json;

// Template files by path, as the runtime's loader hands them out.
class SceneTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink refers to this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previous = Log::SetSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    // The two Image components, with another type between them, make it possible to tell an index
    // counted among components of one type from a position in the list: Image 1 is the third
    // component.
    files["UI/Bar"] = json::parse(R"({
      "name": "Bar", "active": false, "rect": {"anchorMin": [0, 0], "sizeDelta": [0, 72]},
      "components": [{"type": "Image", "color": "surface"}, {"type": "Bar", "homeOn": false},
                     {"type": "Image", "color": "divider"}],
      "children": [
        {"name": "Home", "components": [{"type": "Button", "colors": {"pressedColor": "a", "normalColor": "b"}}],
         "children": [{"name": "Label", "components": [{"type": "Text"}, {"type": "Localize", "key": "home"}]}]},
        {"name": "Search", "children": [{"name": "Label", "components": [{"type": "Localize", "key": "search"}]}]},
        {"template": "UI/Cell"}
      ]})");
    files["UI/Cell"] = json::parse(R"({"name": "Cell", "children": [{"name": "Icon",
      "components": [{"type": "Text", "icon": "check_box"}]}]})");
    // A variant: an instance of the bar with values of its own.
    files["UI/SearchBar"] = json::parse(R"({"template": "UI/Bar", "name": "SearchBar",
      "overrides": [{"components": [{"type": "Bar", "homeOn": false, "searchOn": true}]}]})");
    files["UI/Loop"] = json::parse(R"({"template": "UI/Loop"})");
  }
  void TearDown() override { Log::SetSink(previous); }

  // Gives a null JSON value when nothing could be resolved. The lookup returns a pointer into the
  // map, whose elements stay in place, and a null pointer for an unknown path.
  json Resolve(const json& entry) {
    auto resolved = SceneTemplate::Resolve(entry, [this](const std::string& path) -> const json* {
      auto it = files.find(path);
      return it == files.end() ? nullptr : &it->second;
    });
    return resolved ? *resolved : json();
  }

  std::map<std::string, json> files;
  std::string logged;
  Log::Sink previous;
};

TEST_F(SceneTemplateTest, AnInstanceSetsAnyValueOfAnyObjectByPathAndComponentType) {
  // An override without a path is aimed at the instance's root; the others walk down by child
  // names. One component entry gives no index and means the first of its type, while the Image
  // entry asks for index 1.
  const json bar = Resolve(json::parse(R"({
    "template": "UI/Bar", "name": "HomeBar", "active": true, "rect": {"sizeDelta": [0, 80]},
    "overrides": [
      {"components": [{"type": "Bar", "homeOn": true}, {"type": "Image", "index": 1, "color": "primary"}]},
      {"path": "Home", "components": [{"type": "Button", "colors": {"pressedColor": "c"}}]},
      {"path": "Home/Label", "tag": "label", "rect": {"stretch": true},
       "components": [{"type": "Localize", "key": "start", "upperCase": true}]},
      {"path": "Search", "active": false},
      {"path": "Cell/Icon", "components": [{"type": "Text", "icon": "radio_button_checked"}]}
    ]})"));
  ASSERT_TRUE(bar.is_object());
  EXPECT_FALSE(bar.contains("template"));
  EXPECT_EQ(bar["name"], "HomeBar");
  EXPECT_EQ(bar["active"], true);
  // Merged key by key like the component values: sizeDelta is replaced, and anchorMin, which the
  // instance does not mention, stays as in the template.
  EXPECT_EQ(bar["rect"], json::parse(R"({"anchorMin": [0, 0], "sizeDelta": [0, 80]})"));
  EXPECT_EQ(bar["components"][0]["color"], "surface") << "the first Image keeps its colour";
  EXPECT_EQ(bar["components"][1]["homeOn"], true);
  EXPECT_EQ(bar["components"][2]["color"], "primary");
  const json& home = bar["children"][0];
  EXPECT_EQ(home["components"][0]["colors"], json::parse(R"({"pressedColor": "c", "normalColor": "b"})"))
      << "an object value is merged key by key";
  const json& label = home["children"][0];
  EXPECT_EQ(label["tag"], "label");
  EXPECT_EQ(label["rect"]["stretch"], true);
  // An override may also bring a key that the template does not have, here upperCase.
  EXPECT_EQ(label["components"][1], json::parse(R"({"type": "Localize", "key": "start", "upperCase": true})"));
  EXPECT_EQ(bar["children"][1]["active"], false);
  EXPECT_EQ(bar["children"][1]["children"][0]["components"][0]["key"], "search") << "untouched";
  // The nested instance was resolved to reach its icon.
  EXPECT_EQ(bar["children"][2]["name"], "Cell");
  EXPECT_EQ(bar["children"][2]["children"][0]["components"][0]["icon"], "radio_button_checked");
  EXPECT_TRUE(logged.empty()) << logged;
  // The template file itself is unchanged.
  EXPECT_EQ(files["UI/Bar"]["children"][0]["children"][0]["components"][1]["key"], "home");
}

TEST_F(SceneTemplateTest, AnInstanceAddsComponentsAndChildren) {
  const json bar = Resolve(json::parse(R"({"template": "UI/Bar", "overrides": [
      {"addComponents": [{"type": "BarController"}]},
      {"path": "Home", "addChildren": [{"name": "Badge"}, {"name": "Dot"}], "addChildrenAt": 0},
      {"path": "Search", "addChildren": [{"name": "Hint"}], "addChildrenAt": 99}]})"));
  // Three components from the template and the added one, which goes to the end.
  ASSERT_EQ(bar["components"].size(), 4u);
  EXPECT_EQ(bar["components"][3]["type"], "BarController");
  std::string order;
  // Joined into one string so that a single comparison covers both number and order. Position 0
  // puts the two new children ahead of Label and keeps them in their given order.
  for (const json& child : bar["children"][0]["children"]) order += child["name"].get<std::string>() + " ";
  EXPECT_EQ(order, "Badge Dot Label ");
  EXPECT_EQ(bar["children"][1]["children"].back()["name"], "Hint") << "past the end appends";
}

TEST_F(SceneTemplateTest, VariantsChainAndTheirInstancesOverrideThemAgain) {
  // Three layers meet here. The name comes from the variant, whose values beat the bar's; active
  // is false in the bar and is set to true by this entry; searchOn is added by the variant, and
  // the key by this entry's override.
  const json bar = Resolve(json::parse(R"({"template": "UI/SearchBar", "active": true,
      "overrides": [{"path": "Search/Label", "components": [{"type": "Localize", "key": "find"}]}]})"));
  EXPECT_EQ(bar["name"], "SearchBar");
  EXPECT_EQ(bar["active"], true);
  EXPECT_EQ(bar["components"][1], json::parse(R"({"type": "Bar", "homeOn": false, "searchOn": true})"));
  EXPECT_EQ(bar["children"][1]["children"][0]["components"][0]["key"], "find");
}

TEST_F(SceneTemplateTest, AnOverrideThatMissesIsLoggedAndTheRestStillApplies) {
  struct Case {
    const char* override;
    const char* logs;
  };
  // Each text is an override that cannot be applied, with a part of the message it must cause.
  // "Slider #0" shows that a missing index counts as 0, and Image 2 misses because the bar has
  // only Images 0 and 1.
  for (const Case& c : {Case{R"({"path": "Nowhere/Label", "active": false})", "no object \"Nowhere\""},
                        Case{R"({"path": "Home", "components": [{"type": "Slider", "value": 1}]})",
                             "no component Slider #0"},
                        Case{R"({"components": [{"type": "Image", "index": 2, "color": "x"}]})", "no component Image #2"},
                        Case{R"("not an object")", "an override is not an object"}}) {
    logged.clear();
    // The failing override comes first and a valid one second, so the tag on Search proves that
    // the rest of the list is still applied.
    json entry = {{"template", "UI/Bar"},
                  {"overrides", json::array({json::parse(c.override), json::parse(R"({"path": "Search", "tag": "t"})")})}};
    const json bar = Resolve(entry);
    ASSERT_TRUE(bar.is_object()) << c.override;
    EXPECT_NE(logged.find(c.logs), std::string::npos) << c.override << "\n" << logged;
    EXPECT_EQ(bar["children"][1]["tag"], "t") << c.override;
  }
}

TEST_F(SceneTemplateTest, AMissingOrSelfNamingTemplateGivesNothing) {
  EXPECT_FALSE(SceneTemplate::Resolve(json{{"template", "UI/None"}}, [](const std::string&) { return nullptr; }));
  // The template names itself, so following it would never end. Resolving gives up at a depth
  // limit, logs the path and returns nothing.
  EXPECT_TRUE(Resolve(json{{"template", "UI/Loop"}}).is_null());
  EXPECT_NE(logged.find("template chain too deep at UI/Loop"), std::string::npos) << logged;
  EXPECT_FALSE(SceneTemplate::IsInstance(json{{"name", "Plain"}}));
  // The mere presence of the key is not enough: a template value that is not a string does not
  // make an instance.
  EXPECT_FALSE(SceneTemplate::IsInstance(json{{"template", 3}}));
}

}  // namespace
}  // namespace varko
