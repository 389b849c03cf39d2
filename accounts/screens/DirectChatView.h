#pragma once

#include <chrono>
#include <string>

#include "core/model/DirectChat.h"
#include "accounts/screens/DirectChatController.h"
#include "core/ui/ViewBase.h"

namespace varko {

class DirectChatManager;
class Object;

// "DirectChat": the signed-in user's chats in the order the server lists them, each
// with its last message, its date and the count of unread messages; a tap opens the conversation.
// Pushed messages move their chat to the top and raise its count while the list is shown.
class DirectChatView : public View<DirectChatController> {
 public:
  static constexpr const char* kTypeName = "DirectChatView";
  static constexpr const char* CELL_TEMPLATE = "UI/DirectChatCell";

  DatabaseModel::DirectChatsList chatsList;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  // The list's date text of a message sent at `date`, seen at the device's current time.
  std::string ReturnDateString(std::chrono::system_clock::time_point date) const;
  // The same against a given current time, in the device's time zone.
  static std::string ReturnDateString(std::chrono::system_clock::time_point date,
                                      std::chrono::system_clock::time_point now, LocalizationManager& texts);
  // The translation key of a weekday, 1 (Sunday) to 7 (Saturday): "day-1" to "day-7".
  static std::string ConvertWeekToLanguage(int dayOfWeek);

 private:
  void LoadChats();
  void ShowChats(const DatabaseModel::DirectChatsList& list);
  Object* CreateEntry(DatabaseModel::DirectChat& chat);
  void ShowLastMessage(Object& entry, DatabaseModel::DirectChat& chat);
  void OnPushed(const DatabaseModel::DirectChatMessage& message);
  void Clear();

  Object* _chatsContainer = nullptr;
  Object* _dontHaveChatText = nullptr;
  // Counts openings and closings, so a reply for an earlier opening is dropped.
  unsigned _generation = 0;
  bool _shown = false;
};

}  // namespace varko
