#pragma once

#include "core/ui/ControllerBase.h"

namespace varko {

class InitDirectChatView;

// The chat instructions' work: records them as seen and goes on to the conversation being
// started, or to the chat list when there is none.
class InitDirectChatController : public Controller<InitDirectChatView> {
 public:
  static constexpr const char* kTypeName = "InitDirectChatController";
  void Done();
};

}  // namespace varko
