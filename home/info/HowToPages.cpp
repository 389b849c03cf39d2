/*
 * Wires a four-section page through SectionPage and, for the selling page, adds two buttons that
 * lead to a vehicle registration. A click goes from the view to its controller, which passes it to
 * the registration contract.
 */
#include "home/info/HowToPages.h"

#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"

namespace varko {

const std::vector<std::string>& HowToPageView::ButtonPaths() {
  static const std::vector<std::string> paths = {"SegmentedControl/FirstButton", "SegmentedControl/SecondButton",
                                                 "SegmentedControl/ThirdButton", "SegmentedControl/FourthButton"};
  return paths;
}

const std::vector<std::string>& HowToPageView::SectionPaths() {
  // The position in this list is both the button index and the segment number, so the two lists
  // must keep the same order.
  static const std::vector<std::string> paths = {
      "ScrollView/Viewport/Content/First", "ScrollView/Viewport/Content/Second", "ScrollView/Viewport/Content/Third",
      "ScrollView/Viewport/Content/Fourth"};
  return paths;
}

void HowToPageView::OnInit() {
  // A failed wiring is only logged, and the page stays usable by hand scrolling.
  if (!_sections.Wire(*this, ButtonPaths(), SectionPaths(), SectionRules::HowToSegment))
    Log::Warning("how-to page without its segmented control or scroll view: " + gameObject()->name());
}

void HowToPageView::OnClosed() { _sections.ResetToTop(); }

void HowToSellController::GoToVehicleRegister() {
  AppManager* application = app();
  // With no application or no registration contract the click does nothing.
  auto* registration = application ? application->Get<RegistrationContract>() : nullptr;
  if (registration) registration->GoToVehicleRegister();
}

// Finds the controller on the view's object, or adds it at the first call, so later clicks share
// one instance.
HowToSellController* HowToSellView::controller() {
  if (auto* c = GetComponent<HowToSellController>()) return c;
  return AddComponent<HowToSellController>();
}

void HowToSellView::OnInit() {
  // The base call wires the sections, and without it the segmented control would not follow the
  // page.
  HowToPageView::OnInit();
  auto self = handleAs<HowToSellView>();
  for (const char* path : {"TopBar/AnnounceButton", "ScrollView/Viewport/Content/Fourth/ButtonContainer/AnnounceButton"}) {
    if (auto* button = FindChild<Button>(path)) {
      // The listener holds a handle, so a click after the view is gone is ignored.
      button->onClick.AddListener([self] {
        if (HowToSellView* view = self.Get()) view->controller()->GoToVehicleRegister();
      });
    }
  }
}

}  // namespace varko
