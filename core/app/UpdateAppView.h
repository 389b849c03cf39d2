#pragma once

#include <string>

#include "core/ui/ViewBase.h"
#include "platform/config/Config.h"

namespace varko {

class Button;

// The update-required screen: its button opens this application's page in the store.
class UpdateAppView : public ViewBase {
 public:
  void OnInit() override;
  // The store page of this application; empty when the configuration names no store.
  static std::string StoreAddress(const Config& config);

 private:
  Button* _updateButton = nullptr;
  std::string _storeAddress;
};

}  // namespace varko
