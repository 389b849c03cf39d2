#pragma once

#include <string>
#include <vector>

#include "core/ui/ViewBase.h"
#include "home/info/SectionPage.h"

namespace varko {

// The part the two how-to pages share: four sections under a segmented control kept in step with
// the scroll position. Each closing puts the content back at its top, so the page opens again at
// its beginning.
struct HowToSections {
  static const std::vector<std::string>& ButtonPaths();
  static const std::vector<std::string>& SectionPaths();
  // Wires the sections of `page`; logs when its template lacks them.
  static void Wire(ViewBase& page, SectionPage& sections);
};

// A how-to page with its own controller.
template <class ControllerT>
class HowToPageView : public View<ControllerT> {
 public:
  void OnInit() override { HowToSections::Wire(*this, _sections); }
  void OnClosed() override { _sections.ResetToTop(); }

  SectionPage& sections() { return _sections; }

 private:
  SectionPage _sections;
};

}  // namespace varko
