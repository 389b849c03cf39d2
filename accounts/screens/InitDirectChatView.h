#pragma once

#include "accounts/screens/InitDirectChatController.h"
#include "core/ui/ViewBase.h"

namespace varko {

// "InitDirectChat": the chat instructions; its button asks the controller to go on to the chat.
class InitDirectChatView : public View<InitDirectChatController> {
 public:
  static constexpr const char* kTypeName = "InitDirectChatView";
  void OnInit() override;
};

}  // namespace varko
