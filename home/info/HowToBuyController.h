#pragma once

#include "core/ui/ControllerBase.h"

namespace varko {

class HowToBuyView;

// The how-to-buy page asks nothing of the server or of other areas: its sections are its view's.
class HowToBuyController : public Controller<HowToBuyView> {};

}  // namespace varko
