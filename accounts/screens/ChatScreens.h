#pragma once

#include <string>
#include <vector>

#include "core/model/DirectChat.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"


namespace varko {

class Button;
class DirectChatManager;
class DirectChatMessageView;
class InputField;
class Object;
class ScrollRect;
class Text;

// "InitDirectChat": the chat instructions; its button records them as seen and goes on to the chat.
class InitDirectChatView : public ViewBase {
 public:
  static constexpr const char* kTypeName = "InitDirectChatView";
  void OnInit() override;
};

// Polls the shown conversation every POLL_SECONDS of the application's clock while it is open.
class DirectChatMessageController : public Controller<DirectChatMessageView> {
 public:
  static constexpr const char* kTypeName = "DirectChatMessageController";
  static constexpr double POLL_SECONDS = 10;

  DatabaseModel::DirectMessagesList messagesList;

  void Init(DirectChatMessageView* view);
  // One request now, then one every POLL_SECONDS.
  void RestartCheckMessages();
  void StopCheckMessages();
  bool polling() const { return _polling; }

 protected:
  void Update() override;

 private:
  void CheckMessages();
  DirectChatMessageView* _chatMessageView = nullptr;
  DirectChatManager* _directChatManager = nullptr;
  bool _polling = false;
  double _untilNextPoll = 0;
};

// "DirectChatMessage": the conversation of `DirectChatManager::currentChat`.
class DirectChatMessageView : public View<DirectChatMessageController> {
 public:
  static constexpr const char* kTypeName = "DirectChatMessageView";
  static constexpr const char* OWN_TEMPLATE = "UI/DirectChatMessage";
  static constexpr const char* OTHER_TEMPLATE = "UI/DirectChatAnswer";

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  // Merges a polled list: new messages get bubbles, own messages the other side has read get
  // their read marks.
  void CheckMessages(std::vector<DatabaseModel::DirectChatMessage> list);
  // The bubble of a message not shown yet (or of any message with firstCreation), or none.
  Object* CreateMessageObject(DatabaseModel::DirectChatMessage message, bool firstCreation);
  DatabaseModel::DirectChatMessage* GetMessageById(int id);
  bool MessageAlrealdyExists(const DatabaseModel::DirectChatMessage& message);
  void SetImageAsRead(Object* bubble);
  void SetImagesAsRead();
  void ScrollToBottom();
  void SendMessage();
  // Counts openings and closings, so a reply for an earlier opening is dropped.
  unsigned generation() const { return _generation; }

 private:
  bool IsOwn(const DatabaseModel::DirectChatMessage& message) const;
  void ClearBubbles();
  void OnPushed(const DatabaseModel::DirectChatMessage& message);

  DirectChatManager* _directChatManager = nullptr;
  Text* _nameText = nullptr;
  Text* _priceText = nullptr;
  Object* _clientTextContainer = nullptr;
  Text* _clientTitleText = nullptr;
  Text* _clientNameText = nullptr;
  ScrollRect* _scrollRect = nullptr;
  Object* _messagesContent = nullptr;
  InputField* _messageInput = nullptr;
  Button* _sendMessageButton = nullptr;
  std::vector<Object*> _bubbles;
  unsigned _generation = 0;
  bool _sending = false;
  bool _scrollPending = false;
  friend class DirectChatMessageController;
};

}  // namespace varko
