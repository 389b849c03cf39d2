#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "platform/config/Config.h"

namespace varko {

class UpdateAppView;

// Opens this application's page in the store.
class UpdateAppController : public Controller<UpdateAppView> {
 public:
  static constexpr const char* SCREEN = "UpdateApp";
  // The store page of this application; empty when the configuration names no store.
  static std::string StoreAddress(const Config& config);
  void OpenStore();
};

}  // namespace varko
