/*
 * Runs small driver scripts against a real UI scene and checks what they see, press and report.
 * The fixture builds one screen whose buttons write to a status label, so a tap's effect can be
 * read back as text. Play parses a script and alternates driver ticks with scene frames until the
 * driver is done, while output and errors gather in two string streams. The screen name is fixed
 * to "Test", which is why it shows up in dumps and in the message of a failed wait-screen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "main/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// A row whose label lies over its button (as a menu row's does), a second row below it, and
// labels that a user cannot see.
class DriverTest : public UiFixture {
 protected:
  // Boxes hang from the top edge, so a y of -290 with height 100 covers 290 to 390 units down. The
  // label at 300 to 320 is wholly under the sheet, while the one at 380 to 400 sticks out by 10.
  // The scrim covers 480 to 580 with alpha 0x66, about 40 percent, over the label at 500. Sheet
  // and scrim come after those labels in the list, so they are drawn over them.
  DriverTest() {
    Build(R"({"name":"Screen","rect":{"stretch":true},"children":[
      {"name":"Row","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,56],"anchoredPosition":[0,-100]},
       "children":[
        {"name":"Select","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"},{"type":"Button"}]},
        {"name":"Label","rect":{"stretch":true},"components":[{"type":"Text","text":"About us","raycastTarget":false}]},
        {"name":"Chevron","rect":{"anchorMin":[1,0],"anchorMax":[1,1],"sizeDelta":[24,0]},
         "components":[{"type":"Text","icon":"chevron_right","raycastTarget":false}]}]},
      {"name":"Blocked","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,56],"anchoredPosition":[0,-200]},
       "children":[
        {"name":"Select","rect":{"stretch":true},"components":[{"type":"Image","color":"#FFFFFF"},{"type":"Button"}]},
        {"name":"Label","rect":{"stretch":true},"components":[{"type":"Text","text":"Swallowed","raycastTarget":true}]}]},
      {"name":"Status","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,20],"anchoredPosition":[0,-10]},
       "components":[{"type":"Text","text":"idle"}]},
      {"name":"Right","rect":{"anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"sizeDelta":[80,20],"anchoredPosition":[0,-11]},
       "components":[{"type":"Text","text":"right of idle"}]},
      {"name":"Hidden","active":false,"components":[{"type":"Text","text":"inactive"}]},
      {"name":"Clear","components":[{"type":"Text","text":"transparent","color":"#00000000"}]},
      {"name":"Away","rect":{"anchoredPosition":[5000,0],"sizeDelta":[50,20]},"components":[{"type":"Text","text":"off screen"}]},
      {"name":"Under","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[100,20],"anchoredPosition":[10,-300]},
       "components":[{"type":"Text","text":"under the sheet"}]},
      {"name":"Peeking","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[100,20],"anchoredPosition":[10,-380]},
       "components":[{"type":"Text","text":"peeking out"}]},
      {"name":"Dimmed","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[100,20],"anchoredPosition":[10,-500]},
       "components":[{"type":"Text","text":"under the scrim"}]},
      {"name":"Sheet","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,100],"anchoredPosition":[0,-290]},
       "components":[{"type":"Image","color":"#FFFFFF"}],
       "children":[{"name":"Title","rect":{"stretch":true},"components":[{"type":"Text","text":"on the sheet"}]}]},
      {"name":"Scrim","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,100],"anchoredPosition":[0,-480]},
       "components":[{"type":"Image","color":"#00000066"}]}]})");
    Frame();
    // The listeners below keep this raw pointer, so the Status object has to stay in the scene as
    // long as the buttons can be clicked.
    auto* status = rt.FindObject("Canvas/Screen/Status")->GetComponent<Text>();
    rt.FindObject("Canvas/Screen/Row/Select")->GetComponent<Button>()->onClick.AddListener([status] {
      status->SetText("about opened");
    });
    rt.FindObject("Canvas/Screen/Blocked/Select")->GetComponent<Button>()->onClick.AddListener([status] {
      status->SetText("blocked opened");
    });
  }

  // Plays a script frame by frame; false when it failed or did not end within the frames.
  bool Play(const std::string& text, int maxFrames = 600) {
    DriverScript::Error error;
    auto script = DriverScript::Parse(text, error);
    EXPECT_TRUE(script) << error.message;
    // EXPECT_TRUE does not leave the function, so this return keeps the empty result from being
    // dereferenced below.
    if (!script) return false;
    Driver driver(rt, std::move(*script), [] { return std::string("Test"); }, out, err);
    // The driver ticks before each frame, so a script that ends on a tick runs no further frame. A
    // script that never ends gives up after maxFrames.
    for (int i = 0; i < maxFrames && !driver.Tick(); ++i) Frame();
    // Both checks are needed: running out of frames leaves the driver unfinished, and a failed
    // step must not count as success.
    return driver.finished() && !driver.failed();
  }

  // Shared by all Play calls of one test and never cleared by Play, so a test that compares them
  // after several scripts has to empty them itself.
  std::ostringstream out, err;
};

// The expected order follows the labels' tops, at 10, 11, 100, 200, 290, 380 and 500 units down,
// not the scene's order: the sheet's title is listed after "peeking out" in the scene but read
// before it. The inactive, transparent and off-screen labels are left out.
TEST_F(DriverTest, VisibleTextsAreTheDrawnLabelsInReadingOrder) {
  std::vector<std::string> texts;
  for (auto& t : Driver::VisibleTexts(rt)) texts.push_back(t.text);
  // A label wholly under an opaque sheet drawn after it is hidden; one that reaches past the sheet's
  // edge, or lies under a translucent scrim, is still read.
  EXPECT_EQ(texts, (std::vector<std::string>{"idle", "right of idle", "About us", "Swallowed", "on the sheet",
                                             "peeking out", "under the scrim"}));
  ASSERT_TRUE(Play("dump\n"));
  EXPECT_EQ(out.str(), "screen: Test\nidle\nright of idle\nAbout us\nSwallowed\non the sheet\npeeking out\nunder the scrim\n");
}

TEST_F(DriverTest, TapsGoThroughTheEventSystemAsAPointerWould) {
  auto* status = rt.FindObject("Canvas/Screen/Status")->GetComponent<Text>();
  struct Case {
    const char* script;
    const char* status;
  };
  // tap-text matches part of a label, so "About" finds "About us". That label is no raycast
  // target, so the tap aimed at it reaches the button below.
  const Case cases[] = {
      {"tap-text About\n", "about opened"},
      {"tap Canvas/Screen/Row/Select\n", "about opened"},
      {"tap-at 225 128\n", "about opened"},  // reference units: the row's middle is 100 + 28 down
      // The label over this button is marked as a touch target, so the button never sees the tap,
      // whether the tap is aimed at the text or at the button's path.
      {"tap-text Swallowed\n", "idle"},
      {"tap Canvas/Screen/Blocked/Select\n", "idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Without this reset, "about opened" from an earlier case would pass for the result of the
    // next one.
    status->SetText("idle");
    ASSERT_TRUE(Play(c.script)) << err.str();
    // A swallowed tap is not a failed step: Play succeeds, and only the unchanged status tells
    // that no button was pressed.
    EXPECT_EQ(status->text(), c.status);
  }
}

TEST_F(DriverTest, AFailedStepNamesItsLineAndStopsTheScript) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"# first\nexpect-text idle\nexpect-text inactive\ndump\n",
       "drive: line 3: expect-text inactive: no visible text contains \"inactive\"\n"},
      {"tap-text off screen\n", "drive: line 1: tap-text off screen: no visible text contains \"off screen\"\n"},
      {"tap-text under the sheet\n", "drive: line 1: tap-text under the sheet: no visible text contains \"under the sheet\"\n"},
      {"expect-text under the sheet\n", "drive: line 1: expect-text under the sheet: no visible text contains \"under the sheet\"\n"},
      {"expect-no-text under the sheet\nexpect-no-text peeking\n", "drive: line 2: expect-no-text peeking: a visible text contains \"peeking\"\n"},
      {"tap Canvas/Screen/Hidden\n", "drive: line 1: tap Canvas/Screen/Hidden: no active object at \"Canvas/Screen/Hidden\"\n"},
      {"wait-text transparent 0.2\n", "drive: line 1: wait-text transparent 0.2: no visible text contains \"transparent\"\n"},
      {"wait-screen Home 0.2\n", "drive: line 1: wait-screen Home 0.2: the screen \"Home\" did not open (showing \"Test\")\n"},
      {"open Nowhere\n", "drive: line 1: open Nowhere: no screen is named \"Nowhere\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The streams live in the fixture, so text from the case before would otherwise spoil both
    // comparisons.
    out.str("");
    err.str("");
    EXPECT_FALSE(Play(c.script));
    // Play also returns false when its frames run out; the exact message shows that the step
    // itself failed.
    EXPECT_EQ(err.str(), c.message);
    EXPECT_EQ(out.str(), "");  // nothing after the failed step ran
  }
}

TEST_F(DriverTest, WaitsFollowTheClockAndDragsMoveThePointerOverTheirTime) {
  double start = rt.time().unscaledTime();
  ASSERT_TRUE(Play("wait 0.5\n"));
  EXPECT_GE(rt.time().unscaledTime() - start, 0.5);
  // The upper bound catches a wait that overshoots: half a second may end at most a tenth late.
  EXPECT_LT(rt.time().unscaledTime() - start, 0.6);
  // A drag that starts and ends on the row is still a tap on it; the status shows it.
  ASSERT_TRUE(Play("drag 200 120 204 124 0.2\nexpect-text about opened\n")) << err.str();
}

}  // namespace
}  // namespace varko::testing
