/*
 * Checks the lookup from icon name to glyph text against chosen names, against the whole data file
 * and against names one edit away from real ones. ReadIconTable gives the expected rows without
 * going through Unifont::FindByName, so the lookup is measured against the file and not against
 * itself. The last two tests move on to the component that carries an icon name, building it once
 * from scene JSON and once from the app's full registry.
 */
#include "core/app/AppContext.h"
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>

#include "iconfont/IconFontModule.h"
#include "iconfont/SetIconFont.h"
#include "iconfont/Unifont.h"
#include "main/Modules.h"
#include "platform/ui/Utf8.h"
#include "tests/iconfont/IconTable.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// Zero marks a name that must not be found and gives the empty text, not a string holding one NUL.
// U+E81A gives the three bytes EE A0 9A.
std::string Glyph(char32_t cp) { return cp ? Utf8::Encode(std::u32string(1, cp)) : std::string(); }

TEST(Unifont, FindsExactNamesOnly) {
  struct Case {
    // A std::string keeps the embedded NUL of the five-byte "star\0" case; a plain C string would
    // end there and turn the case into "star", which is a hit.
    std::string name;
    char32_t expected;  // 0: the empty text
  } cases[] = {
      {"star", 0xE81A}, {"star-empty", 0xE81B},
      {"Star", 0}, {"STAR", 0}, {" star", 0}, {"star ", 0}, {"\tstar", 0},
      {"star-half_empty", 0xF024}, {"star-half-empty", 0},
      {"", 0},
      {"emo-happy", 0xE800}, {"odnoklassniki-rect-1", 0xEE84}, {"down-open-2", 0xF004},
      {"500px", 0xF26E}, {"logo-db", 0xF603},
      {"star-1", 0xE8CB}, {"star-2", 0xE9B8}, {"star-3", 0xEAE9}, {"star-4", 0xEB7F},
      {"star-5", 0xEC06}, {"star-6", 0xECFA}, {"star-7", 0xEE04}, {"star-8", 0xEE34},
      {"star-9", 0}, {"sta", 0}, {"stars", 0}, {std::string("star\0", 5), 0}, {"st\xC3\xA1r", 0},
      {std::string(4096, 'a'), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Unifont::FindByName(std::string_view(c.name)), Glyph(c.expected)) << c.name;
  // The cast types the null as const char*; the expected answer is the same empty text as for an
  // unknown name.
  EXPECT_EQ(Unifont::FindByName(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Unifont::FindByName("heart"), Glyph(0xE818));
}

TEST(Unifont, DataFileHoldsTheWholeTable) {
  auto rows = ReadIconTable();
  // Stops here on a wrong count, since front() and back() below need a table that is not empty.
  ASSERT_EQ(rows.size(), 2317u);
  std::set<std::string> names;
  std::set<char32_t> points;
  const std::regex nameForm("[a-z0-9-]{2,35}");
  size_t low = 0, high = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    EXPECT_TRUE(std::regex_match(r.name, nameForm) || r.name == "star-half_empty") << r.name;
    EXPECT_TRUE(names.insert(r.name).second) << "duplicate name " << r.name;
    EXPECT_TRUE(points.insert(r.codePoint).second) << "duplicate code point of " << r.name;
    // Strictly rising code points also make the first and last rows the lowest and highest.
    if (i > 0) {
      EXPECT_GT(r.codePoint, rows[i - 1].codePoint) << r.name;
    }
    if (r.codePoint >= 0xE800 && r.codePoint <= 0xEE84) {
      ++low;
    } else if (r.codePoint >= 0xF004 && r.codePoint <= 0xF603) {
      ++high;
    } else {
      ADD_FAILURE() << r.name << " outside the table's ranges";
    }
  }
  // The range holds 0xEE84 - 0xE800 + 1 = 1669 values, so with unique points this count leaves
  // none out.
  EXPECT_EQ(low, 1669u);  // U+E800..U+EE84 without a gap
  EXPECT_EQ(high, 648u);
  EXPECT_EQ(rows.front().name, "emo-happy");
  EXPECT_EQ(rows.back().name, "logo-db");
}

// Every row resolves to its one-character glyph, and names one edit away resolve only to rows
// that really carry those names: the lookup compares whole names.
TEST(Unifont, EveryRowResolvesAndNearMissesDoNot) {
  auto rows = ReadIconTable();
  std::unordered_map<std::string, char32_t> byName;
  for (const auto& r : rows) byName[r.name] = r.codePoint;
  // A near miss can be a real row: "star" with "-1" added is "star-1". The expected answer
  // therefore comes from the table.
  auto expect = [&](const std::string& name) {
    auto it = byName.find(name);
    return it == byName.end() ? std::string() : Glyph(it->second);
  };
  // Holds views, not copies, so the returned text has to outlive each call.
  std::set<std::string_view> glyphs;
  for (const auto& r : rows) {
    std::string_view g = Unifont::FindByName(r.name);
    // Both ranges lie between U+0800 and U+FFFF, where UTF-8 takes three bytes.
    ASSERT_EQ(g.size(), 3u) << r.name;
    EXPECT_EQ(Utf8::Decode(g), std::u32string(1, r.codePoint)) << r.name;
    glyphs.insert(g);
    std::string shorter = r.name.substr(0, r.name.size() - 1);
    std::string upper = r.name;
    // A leading digit has no upper case, so "500px" stays itself and must still be found.
    upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    for (const std::string& near : {shorter, r.name + "x", r.name + "-1", "x" + r.name, upper})
      EXPECT_EQ(Unifont::FindByName(near), expect(near)) << near;
  }
  // As many distinct glyphs as rows means no two names share one.
  EXPECT_EQ(glyphs.size(), rows.size());
}

class SetIconFontScene : public UiFixture {};

// A number where the name should be leaves iconName empty, and the component is still created.
TEST_F(SetIconFontScene, StoresTheSceneSetNameLeniently) {
  AppContext app;
  ModuleRegistration module{rt.registry(), app};
  RegisterIconFontModule(module);
  Object* o = Build(R"({"name":"Star","components":[{"type":"Text"},{"type":"SetIconFont","iconName":"star"}]})");
  ASSERT_NE(o->GetComponent<SetIconFont>(), nullptr);
  EXPECT_EQ(o->GetComponent<SetIconFont>()->iconName, "star");
  Object* wrong = Build(R"({"name":"Wrong","components":[{"type":"SetIconFont","iconName":7}]})");
  ASSERT_NE(wrong->GetComponent<SetIconFont>(), nullptr);
  EXPECT_EQ(wrong->GetComponent<SetIconFont>()->iconName, "");
}

TEST(IconFontModule, TheAppRegistersSetIconFont) {
  ComponentRegistry registry;
  AppContext app;
  ModuleRegistration module{registry, app};
  RegisterAllModules(module);
  auto c = registry.Create("SetIconFont");
  EXPECT_NE(dynamic_cast<SetIconFont*>(c.get()), nullptr);
}

}  // namespace
}  // namespace varko::testing
