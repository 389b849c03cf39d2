/*
 * Checks that the background image takes the colour configured for the screen being shown, and
 * keeps its last colour on a screen that has no entry.
 */
#include <gtest/gtest.h>

#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/Stylesheet.h"
#include "core/ui/widgets/WidgetComponents.h"
#include "platform/ui/Image.h"
#include "tests/support/AppHarness.h"

namespace varko {
namespace {

TEST(BackgroundHelper, FollowsTheScreenShown) {
  test::AppHarness::Options o;
  o.scenesDir = VARKO_SOURCE_DIR "/tests/core/ui/widgets/scenes";
  test::AppHarness harness(o);
  // The widget types are registered and the stylesheet installed before Start, so both are in
  // place when the scene loads and its background picks its first colour.
  RegisterWidgetComponents(harness.registry());
  Stylesheet::Install(harness.runtime());
  ASSERT_TRUE(harness.Start("Backgrounds"));
  harness.Frame();
  auto* image = harness.Find("Canvas/Background")->GetComponent<Image>();
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  harness.navigator()->SetInterface("Search");
  EXPECT_EQ(image->color(), Stylesheet::Load(harness.runtime()).GetColor("type2"));  // the last entry wins
  harness.navigator()->SetInterface("About");
  EXPECT_EQ(image->color(), Stylesheet::Load(harness.runtime()).GetColor("type2"));  // no entry: unchanged
}

}  // namespace
}  // namespace varko
