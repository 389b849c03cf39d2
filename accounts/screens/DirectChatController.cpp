/*
 * Passes the chat list's requests on to the application's DirectChatManager, which is looked up
 * anew for each call, and ties the list's callbacks to this controller's lifetime.
 */
#include "accounts/screens/DirectChatController.h"

#include "accounts/DirectChatManager.h"
#include "accounts/screens/DirectChatView.h"
#include "core/app/AppManager.h"

namespace varko {

DirectChatManager* DirectChatController::chats() const {
  AppManager* application = app();
  return application ? application->Manager<DirectChatManager>() : nullptr;
}

void DirectChatController::LoadChats(std::function<void(const DatabaseModel::DirectChatsList&)> onList,
                                     std::function<void(const std::string&)> onError) {
  DirectChatManager* manager = chats();
  // Neither callback runs in this case, so a caller that shows a loading state must check chats()
  // before it calls.
  if (!manager) return;
  auto self = handleAs<DirectChatController>();
  manager->GetChats(BindWeak(self, std::move(onList)), BindWeak(self, std::move(onError)));
}

void DirectChatController::OpenChat(const DatabaseModel::DirectChat& chat) {
  if (DirectChatManager* manager = chats()) manager->OpenChat(chat);
}

}  // namespace varko
