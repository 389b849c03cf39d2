/*
 * Checks how a scroll position picks the section to highlight, and which stars and word a rating
 * value gives. The section cases feed literal numbers to static functions, so they need no running
 * program. Positions run from 1 at the top of the content to 0 at its end, which is why the
 * thresholds fall from one section to the next. The star case registers the icon font module on a
 * bare context and reads its glyphs through the contract before it builds the expected rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "home/ExperienceRateView.h"
#include "home/info/SectionPage.h"
#include "core/app/AppContext.h"
#include "core/app/IconFontContract.h"
#include "iconfont/IconFontModule.h"
#include "platform/runtime/Runtime.h"

namespace varko::test {
namespace {

// The arguments are the section top, the content height and the view height. The scroll range is
// 1800 - 600 = 1200, and the result is 1 + top / 1200, so a top of -600 gives 1 - 0.5 = 0.5.
TEST(SectionRules, ThresholdIsWhereTheSectionTopReachesTheViewTop) {
  EXPECT_FLOAT_EQ(SectionRules::Threshold(0, 1800, 600), 1);
  EXPECT_FLOAT_EQ(SectionRules::Threshold(-600, 1800, 600), 0.5f);
  EXPECT_FLOAT_EQ(SectionRules::Threshold(-1200, 1800, 600), 0);
  // A section below the last scroll position lies past the end.
  EXPECT_FLOAT_EQ(SectionRules::Threshold(-1500, 1800, 600), -0.25f);
  // Content that fits the view does not scroll: every section is at the top, and nothing divides by 0.
  EXPECT_FLOAT_EQ(SectionRules::Threshold(-300, 600, 600), 1);
  EXPECT_FLOAT_EQ(SectionRules::Threshold(-300, 400, 600), 1);
}

// A segment comes back just when the section in view differs from the current one. With y 0.6,
// between 0.75 and 0.5, the second section is in view: current 0 gives 1, current 1 gives nothing.
TEST(SectionRules, HowToPagesPickTheSectionInView) {
  const std::vector<float> t = {1.0f, 0.75f, 0.5f, 0.25f};
  struct Case {
    float y;
    int current;
    std::optional<int> segment;
  };
  const std::vector<Case> cases = {
      {0.9f, 2, 0}, {0.9f, 0, std::nullopt},  // in the first section
      {0.6f, 0, 1}, {0.6f, 1, std::nullopt},  // second
      {0.3f, 1, 2}, {0.3f, 2, std::nullopt},  // third
      {0.1f, 2, 3}, {0.1f, 3, std::nullopt},  // fourth
      {0.75f, 0, std::nullopt},               // exactly on a threshold: nothing
      {0.5f, 3, std::nullopt},
      {0.25f, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " current " << c.current);
    EXPECT_EQ(SectionRules::HowToSegment(c.y, t, c.current), c.segment);
  }
  EXPECT_EQ(SectionRules::HowToSegment(0.5f, {1.0f}, 0), std::nullopt);
}

// With the founders hidden, the middle band counts as the first section, so 0.5 gives 0. The last
// segment keeps index 2 and is not renumbered to 1.
TEST(SectionRules, AboutPagePicksTheSectionInViewWithAndWithoutFounders) {
  const std::vector<float> t = {1.0f, 0.6f, 0.3f};
  struct Case {
    float y;
    int current;
    bool foundersHidden;
    std::optional<int> segment;
  };
  const std::vector<Case> cases = {
      {0.8f, 2, false, 0}, {0.5f, 0, false, 1}, {0.1f, 1, false, 2}, {0.5f, 1, false, std::nullopt},
      {0.6f, 2, false, std::nullopt}, {0.3f, 0, false, std::nullopt},
      // Without the founders each of the two remaining segments highlights its own section.
      {0.8f, 2, true, 0}, {0.5f, 2, true, 0}, {0.1f, 0, true, 2}, {0.1f, 2, true, std::nullopt},
      {0.3f, 0, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " current " << c.current << " hidden " << c.foundersHidden);
    EXPECT_EQ(SectionRules::AboutSegment(c.y, t, c.current, c.foundersHidden), c.segment);
  }
}

TEST(ExperienceRateStars, RowOfFiveGlyphsAndTheWordOfEachValue) {
  // The glyphs come through the contract that the icon font area provides.
  ComponentRegistry registry;
  AppContext app;
  ModuleRegistration module{registry, app};
  RegisterIconFontModule(module);
  const IconFontContract* icons = app.contracts.Get<IconFontContract>();
  // Fatal, because the next lines dereference the pointer.
  ASSERT_NE(icons, nullptr);
  const std::string full(icons->Glyph("star"));
  const std::string empty(icons->Glyph("star-empty"));
  ASSERT_EQ(full, "\xEE\xA0\x9A");   // U+E81A
  ASSERT_EQ(empty, "\xEE\xA0\x9B");  // U+E81B
  struct Case {
    int value;
    std::string stars;
    const char* word;
  };
  const std::vector<Case> cases = {
      {0, empty + " " + empty + " " + empty + " " + empty + " " + empty, ""},
      {1, full + " " + empty + " " + empty + " " + empty + " " + empty, "very-bad"},
      {2, full + " " + full + " " + empty + " " + empty + " " + empty, "bad"},
      {3, full + " " + full + " " + full + " " + empty + " " + empty, "normal"},
      {4, full + " " + full + " " + full + " " + full + " " + empty, "good"},
      {5, full + " " + full + " " + full + " " + full + " " + full, "very-good"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ExperienceRateView::StarsText(*icons, c.value), c.stars);
    // Checked first so that a missing key stops the test before its text is compared.
    ASSERT_NE(ExperienceRateView::RateWordKey(c.value), nullptr);
    EXPECT_STREQ(ExperienceRateView::RateWordKey(c.value), c.word);
  }
  // The valid values are 0 to 5; one step outside either end gives a null key.
  EXPECT_EQ(ExperienceRateView::RateWordKey(6), nullptr);
  EXPECT_EQ(ExperienceRateView::RateWordKey(-1), nullptr);
}

}  // namespace
}  // namespace varko::test
