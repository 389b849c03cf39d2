#pragma once

#include "home/info/HowToBuyController.h"
#include "home/info/HowToPageView.h"

namespace varko {

// The how-to-buy page ("HowToBuy"): the how-to sections.
class HowToBuyView : public HowToPageView<HowToBuyController> {};

}  // namespace varko
