#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/config/Config.h"

namespace varko {

class Button;
class UpdateAppView;

// Opens this application's page in the store.
class UpdateAppController : public Controller<UpdateAppView> {
 public:
  // The store page of this application; empty when the configuration names no store.
  static std::string StoreAddress(const Config& config);
  void OpenStore();
};

// The update-required screen: its button asks the controller to open the store page.
class UpdateAppView : public View<UpdateAppController> {
 public:
  void OnInit() override;

 private:
  Button* _updateButton = nullptr;
};

}  // namespace varko
