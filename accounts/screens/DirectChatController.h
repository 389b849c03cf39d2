#pragma once

#include <functional>
#include <string>

#include "core/model/DirectChat.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class DirectChatManager;
class DirectChatView;

// The chat list's work with the chat manager: the list request, the pushed messages while the
// list shows, and opening a conversation.
class DirectChatController : public Controller<DirectChatView> {
 public:
  static constexpr const char* kTypeName = "DirectChatController";

  DirectChatManager* chats() const;
  // Asks for the signed-in user's chats; the answers run only while this controller lives.
  void LoadChats(std::function<void(const DatabaseModel::DirectChatsList&)> onList,
                 std::function<void(const std::string&)> onError);
  void OpenChat(const DatabaseModel::DirectChat& chat);
};

}  // namespace varko
