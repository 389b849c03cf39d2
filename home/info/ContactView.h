#pragma once

#include <string>

#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "home/info/ContactController.h"

namespace varko {

// The contact page: a chat with a prepared question, a phone call, an e-mail and the office on a
// map, each with the values of the user's country. Parts under "ScrollView/Viewport/Content".
class ContactView : public View<ContactController> {
 public:
  void OnInit() override;
};

}  // namespace varko
