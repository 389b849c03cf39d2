/*
 * Supplies the fixed button and section paths of a four-section page and hands them to SectionPage
 * together with the four-section rule.
 */
#include "home/info/HowToPageView.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

namespace varko {

const std::vector<std::string>& HowToSections::ButtonPaths() {
  // Built at the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> paths = {"SegmentedControl/FirstButton", "SegmentedControl/SecondButton",
                                                 "SegmentedControl/ThirdButton", "SegmentedControl/FourthButton"};
  return paths;
}

const std::vector<std::string>& HowToSections::SectionPaths() {
  // Same order as the buttons: button i scrolls to section i.
  static const std::vector<std::string> paths = {
      "ScrollView/Viewport/Content/First", "ScrollView/Viewport/Content/Second", "ScrollView/Viewport/Content/Third",
      "ScrollView/Viewport/Content/Fourth"};
  return paths;
}

void HowToSections::Wire(ViewBase& page, SectionPage& sections) {
  if (!sections.Wire(page, ButtonPaths(), SectionPaths(), SectionRules::HowToSegment))
    Log::Warning("how-to page without its segmented control or scroll view: " + page.gameObject()->name());
}

}  // namespace varko
