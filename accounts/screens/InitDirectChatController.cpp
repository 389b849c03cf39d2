/*
 * Saves the flag before choosing the next screen, so it is stored whichever way the user goes on.
 */
#include "accounts/screens/InitDirectChatController.h"

#include "accounts/DirectChatManager.h"
#include "core/app/AppManager.h"
#include "core/app/SettingsManager.h"
#include "core/ui/InterfaceManager.h"

namespace varko {

void InitDirectChatController::Done() {
  SettingsManager::settings(runtime()).chatInstructionViewed = true;
  SettingsManager::SaveSettings(runtime());
  AppManager* application = app();
  DirectChatManager* chat = application ? application->Manager<DirectChatManager>() : nullptr;
  // A current chat whose id is 0 does not count as one to open: the chat list is shown instead.
  if (chat && chat->currentChat && chat->currentChat->id > 0) {
    chat->OpenChat(*chat->currentChat);
  } else if (InterfaceManager* nav = interfaceManager()) {
    nav->SetInterface("DirectChat", false, true);
  }
}

}  // namespace varko
