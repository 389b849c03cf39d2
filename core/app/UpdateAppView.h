#pragma once

#include "core/app/UpdateAppController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class Button;

// The update-required screen: its button asks the controller to open the store page.
class UpdateAppView : public View<UpdateAppController> {
 public:
  void OnInit() override;

 private:
  Button* _updateButton = nullptr;
};

}  // namespace varko
