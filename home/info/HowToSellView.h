#pragma once

#include "home/info/HowToPageView.h"
#include "home/info/HowToSellController.h"

namespace varko {

// The how-to-sell page ("HowToSell"): the how-to sections and two buttons (top bar, end of the
// last section) that start a vehicle registration.
class HowToSellView : public HowToPageView<HowToSellController> {
 public:
  void OnInit() override;
};

}  // namespace varko
