#pragma once

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "home/info/SectionPage.h"

namespace varko {

// A how-to page: four sections under a segmented control kept in step with the scroll position.
// Each closing puts the content back at its top, so the page opens again at its beginning.
class HowToPageView : public ViewBase {
 public:
  static const std::vector<std::string>& ButtonPaths();
  static const std::vector<std::string>& SectionPaths();

  void OnInit() override;
  void OnClosed() override;

  SectionPage& sections() { return _sections; }

 private:
  SectionPage _sections;
};

// The how-to-buy page.
class HowToBuyView : public HowToPageView {};

class HowToSellView;

// Starts a vehicle registration through the registration area.
class HowToSellController : public Controller<HowToSellView> {
 public:
  void GoToVehicleRegister();
};

// The how-to-sell page: the how-to sections and two buttons (top bar, end of the last section)
// that start a vehicle registration.
class HowToSellView : public HowToPageView {
 public:
  void OnInit() override;

 private:
  HowToSellController* controller();
};

}  // namespace varko
