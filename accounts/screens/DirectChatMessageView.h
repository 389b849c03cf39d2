#pragma once

#include <string>
#include <vector>

#include "core/model/DirectChat.h"
#include "core/net/RetryBackoff.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "accounts/screens/DirectChatMessageController.h"
#include "platform/runtime/Task.h"

namespace varko {

class Button;
class DirectChatManager;
class InputField;
class Object;
class RawImage;
class ScrollRect;
class Text;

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
  // Lifts the input bar and the conversation above a keyboard `height` screen pixels high.
  void OnKeyboardHeight(int height);
  // Staff only: the client's number in the messaging app.
  void OpenClientChat();
  // The click-to-chat address of the current chat's client: the configured base and the phone
  // without "+"; empty without a phone.
  std::string ClientChatAddress() const;
  // Counts openings and closings, so a reply for an earlier opening is dropped.
  unsigned generation() const { return _generation; }

 private:
  bool IsOwn(const DatabaseModel::DirectChatMessage& message) const;
  void ClearBubbles();
  void OnPushed(const DatabaseModel::DirectChatMessage& message);
  void OnApplicationPause(bool paused);
  Task ScrollToBottomAtEndOfFrame();
  Task LowerAfterThePress();
  void ApplyKeyboardOffset();
  void PlaceForKeyboard();
  void OnDestroy() override;

  DirectChatManager* _directChatManager = nullptr;
  Text* _nameText = nullptr;
  Text* _priceText = nullptr;
  Object* _clientTextContainer = nullptr;
  Text* _clientTitleText = nullptr;
  Text* _clientNameText = nullptr;
  RawImage* _photoImage = nullptr;
  Button* _clientWhatsappButton = nullptr;
  Object* _scrollViewRect = nullptr;
  ScrollRect* _scrollRect = nullptr;
  Object* _messagesContent = nullptr;
  Object* _bottomBarRect = nullptr;
  float _scrollViewDefaultPosition = 0;
  int _keyboardListener = 0;
  float _keyboardOffset = 0;
  // Shown, and its first message list has arrived: the poll runs.
  bool _loaded = false;
  InputField* _messageInput = nullptr;
  Button* _sendMessageButton = nullptr;
  std::vector<Object*> _bubbles;
  unsigned _generation = 0;
  bool _sending = false;
  bool _scrollPending = false;
  friend class DirectChatMessageController;
};

}  // namespace varko
