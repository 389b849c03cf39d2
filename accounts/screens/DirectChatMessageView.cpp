/*
 * Shows one conversation and keeps it current from four sources: the first list loaded by
 * OnOpened, the controller's polls, pushed messages and the user's own sent messages. They meet in
 * CreateMessageObject, which makes the bubble and records the message in the controller's
 * messagesList, where ids keep later copies from being shown twice. Asynchronous replies hold a
 * handle to the view and the generation they started under, and OnOpened and OnClosed both raise
 * that number. The rest moves the scroll view and the input bar with the on-screen keyboard.
 */
#include "accounts/screens/DirectChatMessageView.h"

#include <algorithm>

#include "accounts/DirectChatManager.h"
#include "accounts/screens/ChatScreenParts.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/SettingsManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/device/Device.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/UiSystem.h"

namespace varko {

using DatabaseModel::DirectChatMessage;

namespace {

DirectChatManager* ChatManager(Component& c) {
  AppManager* app = AppManager::GetInstance(c.runtime());
  return app ? app->Manager<DirectChatManager>() : nullptr;
}

}  // namespace

void DirectChatMessageView::OnInit() {
  controller()->Init(this);
  _directChatManager = ChatManager(*this);
  _nameText = FindChild<Text>("TopBar/VehicleText/NameText");
  _priceText = FindChild<Text>("TopBar/VehicleText/PriceText");
  _clientTextContainer = FindChildObject("TopBar/ClientText");
  _clientTitleText = FindChild<Text>("TopBar/ClientText/TitleText");
  _clientNameText = FindChild<Text>("TopBar/ClientText/NameText");
  _photoImage = FindChild<RawImage>("TopBar/Image/RawImage");
  _clientWhatsappButton = FindChild<Button>("TopBar/ClientText/Button");
  _scrollViewRect = FindChildObject("ScrollView");
  _scrollRect = FindChild<ScrollRect>("ScrollView");
  _messagesContent = FindChildObject("ScrollView/Viewport/Content");
  _bottomBarRect = FindChildObject("SubBottomBar");
  _messageInput = FindChild<InputField>("SubBottomBar/MessageInputField");
  _sendMessageButton = FindChild<Button>("SubBottomBar/MessageInputField/SendMessageButton");
  // The resting height is read once, before any lift. PlaceForKeyboard adds the offset to this
  // value and not to the current position, so repeated keyboard events do not add up.
  if (_scrollViewRect) _scrollViewDefaultPosition = _scrollViewRect->rect().anchoredPosition.y;
  // The listeners below keep a handle instead of `this`, so a call that comes after the view is
  // gone finds nothing and does nothing.
  Handle<DirectChatMessageView> self = handleAs<DirectChatMessageView>();
  _keyboardListener = UiSystem::Of(runtime()).keyboard().AddHeightListener([self](int height) {
    if (auto* v = self.Get()) v->OnKeyboardHeight(height);
  });
  if (_sendMessageButton) _sendMessageButton->onClick.AddListener([self] {
    if (auto* v = self.Get()) v->SendMessage();
  });
  if (_clientWhatsappButton) _clientWhatsappButton->onClick.AddListener([self] {
    if (auto* v = self.Get()) v->OpenClientChat();
  });
  runtime().device().OnApplicationPause([self](bool paused) {
    if (auto* v = self.Get()) v->OnApplicationPause(paused);
  });
}

void DirectChatMessageView::OnDestroy() {
  // 0 stands for no listener, which also covers a view destroyed before OnInit ran.
  if (_keyboardListener) UiSystem::Of(runtime()).keyboard().RemoveHeightListener(_keyboardListener);
  _keyboardListener = 0;
}

// Nothing is polled while the application is in the background; back in front, the shown
// conversation asks at once and then every POLL_SECONDS again.
void DirectChatMessageView::OnApplicationPause(bool paused) {
  // Before the first list has arrived there is no poll to stop, and starting one on return would
  // run it beside the first load.
  if (!_loaded) return;
  if (paused) {
    controller()->StopCheckMessages();
  } else {
    controller()->RestartCheckMessages();
  }
}

void DirectChatMessageView::OnKeyboardHeight(int height) {
  // The height comes in screen pixels while positions are in canvas units: 600 pixels at a scale
  // of 2 lift the bar by 300. Without a canvas, or with a scale that is not positive, the height
  // is used as it is.
  float offset = 0;
  UiSystem& ui = UiSystem::Of(runtime());
  if (height > 0) {
    Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactorFor(ui.screenSize()) : 1;
    offset = static_cast<float>(height) / (scale > 0 ? scale : 1);
  }
  // Stored even when the move is put off, because LowerAfterThePress places the bar from this
  // field.
  _keyboardOffset = offset;
  // A press on the send button closes the keyboard as it begins: the bar stays under the finger
  // until it lifts, so the tap still lands on the button.
  if (height <= 0 && ui.eventSystem().pointerDown() && object().activeInHierarchy()) {
    StartCoroutine(LowerAfterThePress());
    return;
  }
  ApplyKeyboardOffset();
}

Task DirectChatMessageView::LowerAfterThePress() {
  Runtime* rt = &runtime();
  auto released = [rt] { return !UiSystem::Of(*rt).eventSystem().pointerDown(); };
  co_await WaitUntil(released);
  // The offset is read only now, after the wait, so a keyboard that opened again in the meantime
  // gives its own height and not the earlier 0.
  ApplyKeyboardOffset();
}

void DirectChatMessageView::ApplyKeyboardOffset() {
  PlaceForKeyboard();
  if (object().activeInHierarchy()) ScrollToBottom();
}

void DirectChatMessageView::PlaceForKeyboard() {
  if (_scrollViewRect) _scrollViewRect->rect().anchoredPosition.y = _scrollViewDefaultPosition + _keyboardOffset;
  if (_bottomBarRect) _bottomBarRect->rect().anchoredPosition.y = _keyboardOffset;
}

std::string DirectChatMessageView::ClientChatAddress() const {
  // An empty result tells OpenClientChat to open nothing.
  if (!_directChatManager || !_directChatManager->currentChat) return {};
  std::string phone = _directChatManager->currentChat->user_phone;
  // Only plus signs are removed; spaces and hyphens stay. A phone that is just "+" ends up empty
  // and counts as none.
  std::erase(phone, '+');
  if (phone.empty()) return {};
  // Nothing is put between the two parts, so the configured base has to end exactly where the
  // number begins.
  return AppContext::Of(runtime()).config.GetString("clickToChatBaseUrl") + phone;
}

void DirectChatMessageView::OpenClientChat() {
  if (!_directChatManager || _directChatManager->GetUserType(-1) != DatabaseModel::DirectChatUserType::Seller) return;
  const std::string address = ClientChatAddress();
  if (!address.empty()) AndroidUtils::OpenURL(runtime(), address);
}

void DirectChatMessageView::OnOpened() {
  // Replies from an earlier opening, including polls that the controller sent, compare against
  // this number and are dropped.
  ++_generation;
  // A scroll cut off by an earlier closing could leave this set, and ScrollToBottom would then
  // return early.
  _scrollPending = false;
  if (!_directChatManager || !_directChatManager->currentChat) return;
  const DatabaseModel::DirectChat& chat = *_directChatManager->currentChat;
  if (interfaceManager()) interfaceManager()->SetLoading(true);
  if (_nameText) _nameText->SetPlainText(chat.vehicle_name);
  if (_priceText && localizationManager()) _priceText->SetPlainText(localizationManager()->FixCountryCurrency(chat.vehicle_price, false));
  if (_clientTitleText && localizationManager()) {
    std::string title = localizationManager()->GetValue("client");
    // The unsigned char parameter keeps bytes above 127 within the range toupper accepts; a
    // negative char would be undefined behaviour.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    _clientTitleText->SetPlainText(title + ": ");
  }
  if (_clientNameText) _clientNameText->SetPlainText(chat.user_name);
  if (_clientTextContainer)
    _clientTextContainer->SetActive(_directChatManager->GetUserType(-1) == DatabaseModel::DirectChatUserType::Seller);
  if (_photoImage) {
    // The view is reused between chats, so the previous photo is taken away before the new one is
    // requested.
    _photoImage->SetTexture(nullptr);
    Handle<DirectChatMessageView> view = handleAs<DirectChatMessageView>();
    const unsigned opening = _generation;
    _directChatManager->GetChatImage([view, opening](platform::media::TextureHandle texture) {
      // A slow photo must not land on another chat: the number has to match the opening that asked
      // for it.
      DirectChatMessageView* v = view.Get();
      if (v && v->_generation == opening && v->_photoImage) ShowChatTexture(*v->_photoImage, texture);
    });
  }

  Handle<DirectChatMessageView> self = handleAs<DirectChatMessageView>();
  const unsigned generation = _generation;
  _directChatManager->GetMessages(
      [self, generation](const DatabaseModel::DirectMessagesList& list) {
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        // The list starts empty, so the bubbles made next and the recorded messages describe the
        // same conversation.
        v->controller()->messagesList.messages.clear();
        for (const DirectChatMessage& m : list.messages) v->CreateMessageObject(m, true);
        // Pushes are accepted only once the first list is in place, so a pushed message is
        // compared with the ids already shown.
        v->_directChatManager->SetReceiveMessage([self](const DirectChatMessage& m) {
          if (auto* view = self.Get()) view->OnPushed(m);
        });
        // From here on OnApplicationPause may stop and restart the poll.
        v->_loaded = true;
        v->controller()->RestartCheckMessages();
        if (v->interfaceManager()) v->interfaceManager()->SetLoading(false);
      },
      [self, generation](const std::string& error) {
        // After a failure neither pushes nor polling start, and _loaded stays false, so coming
        // back from the background does not start them either; the next opening loads again.
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        UiSystem::Of(v->runtime()).toasts().Show(error);
        if (v->interfaceManager()) v->interfaceManager()->SetLoading(false);
      });
}

void DirectChatMessageView::OnClosed() {
  // Raised on closing as well, so replies that arrive while the screen is closed are dropped too.
  ++_generation;
  _loaded = false;
  // The recorded messages hold plain pointers to these bubbles, so messagesList is emptied right
  // after they are destroyed.
  ClearBubbles();
  controller()->messagesList.messages.clear();
  if (_directChatManager) _directChatManager->CancelReceiveMessage();
  controller()->StopCheckMessages();
  // The reply to a send still under way will be dropped by the generation check and cannot clear
  // this; left set, it would block sending at the next opening.
  _sending = false;
  _scrollPending = false;
  // A press that closed the keyboard and the screen together leaves no lifted bar behind.
  if (UiSystem::Of(runtime()).keyboard().height() <= 0) {
    _keyboardOffset = 0;
    PlaceForKeyboard();
  }
}

void DirectChatMessageView::ClearBubbles() {
  for (Object* bubble : _bubbles) runtime().Destroy(bubble);
  _bubbles.clear();
}

bool DirectChatMessageView::IsOwn(const DirectChatMessage& message) const {
  // A buyer's own messages are the Questions, and for another user type they are the Answers.
  // Without a manager the buyer's side is assumed.
  const auto side = _directChatManager ? _directChatManager->GetUserType(-1) : DatabaseModel::DirectChatUserType::Buyer;
  return side == DatabaseModel::DirectChatUserType::Buyer
             ? message.message_type == DatabaseModel::DirectChatMessageType::Question
             : message.message_type == DatabaseModel::DirectChatMessageType::Answer;
}

DirectChatMessage* DirectChatMessageView::GetMessageById(int id) {
  // The returned pointer points into the vector, so it holds only until a message is added or the
  // list is cleared.
  for (DirectChatMessage& m : controller()->messagesList.messages)
    if (m.id == id) return &m;
  return nullptr;
}

bool DirectChatMessageView::MessageAlrealdyExists(const DirectChatMessage& message) {
  return GetMessageById(message.id) != nullptr;
}

Object* DirectChatMessageView::CreateMessageObject(DirectChatMessage message, bool firstCreation) {
  // With firstCreation this check is skipped, so a repeated id would get a second bubble, while
  // the check before push_back still keeps one entry for it.
  if (!firstCreation && MessageAlrealdyExists(message)) return nullptr;
  if (!_messagesContent) return nullptr;
  const bool own = IsOwn(message);
  // A message from the other side counts as read as soon as it is shown here; an own message keeps
  // the state it came with.
  if (!own) message.was_read = true;
  Object* bubble = runtime().InstantiateTemplate(own ? OWN_TEMPLATE : OTHER_TEMPLATE, _messagesContent);
  if (!bubble) return nullptr;
  bubble->SetName(std::to_string(message.id));
  if (auto* text = bubble->Find("Message/Text") ? bubble->Find("Message/Text")->GetComponent<Text>() : nullptr) {
    text->SetPlainText(message.message);
  }
  if (Object* time = bubble->Find("Message/Info/TimeSendText"))
    if (auto* t = time->GetComponent<Text>()) t->SetPlainText(FormatChatDate(message.ConvertSendDate(), "dd/MM/yy HH:mm"));
  if (message.was_read) SetImageAsRead(bubble);
  _bubbles.push_back(bubble);
  if (object().activeInHierarchy()) ScrollToBottom();
  // Recorded before the message is moved into the list, so that later read marks can find the
  // bubble from the message.
  message.message_object = bubble;
  if (!MessageAlrealdyExists(message)) controller()->messagesList.messages.push_back(std::move(message));
  return bubble;
}

void DirectChatMessageView::SetImageAsRead(Object* bubble) {
  if (!bubble) return;
  for (const char* path : {"Message/Info/Check/SendImage", "Message/Info/Check/ReceivedImage"}) {
    Object* image = bubble->Find(path);
    auto* style = image ? image->GetComponent<ConfigStyle>() : nullptr;
    if (!style) continue;
    // Both check images get the same colour id, and Apply makes the change visible; an image
    // without a ConfigStyle is passed over.
    style->colorId = "type2";
    style->Apply();
  }
}

void DirectChatMessageView::SetImagesAsRead() {
  for (DirectChatMessage& m : controller()->messagesList.messages) {
    // The pointer form of any_cast gives null instead of throwing when no bubble is stored. Only
    // colours change here: was_read stays as it is, so a later poll can still record it.
    if (auto* bubble = std::any_cast<Object*>(&m.message_object)) SetImageAsRead(*bubble);
  }
}

void DirectChatMessageView::CheckMessages(std::vector<DirectChatMessage> list) {
  for (DirectChatMessage& polled : list) {
    // Comes before the lookup: adding to the vector may move its elements, which would leave an
    // earlier pointer dangling. A message already shown is left alone, and one missing from the
    // polled list keeps its bubble.
    CreateMessageObject(polled, false);
    DirectChatMessage* shown = GetMessageById(polled.id);
    // True just for the change from unread to read: message 7 shown unread and polled as read gets
    // its mark once, and the next poll finds was_read already set.
    if (shown && !shown->was_read && polled.was_read) {
      shown->was_read = true;
      if (auto* bubble = std::any_cast<Object*>(&shown->message_object)) SetImageAsRead(*bubble);
      if (_directChatManager) _directChatManager->SetMessageRead();
    }
  }
}

void DirectChatMessageView::OnPushed(const DirectChatMessage& message) {
  // A push for another conversation is ignored here, since its bubble would appear in the wrong
  // chat.
  if (!_directChatManager || !_directChatManager->currentChat || message.chat_id != _directChatManager->currentChat->id)
    return;
  CreateMessageObject(message, false);
  SetImagesAsRead();
  _directChatManager->SetMessageRead();
}

void DirectChatMessageView::ScrollToBottom() {
  // Thirty bubbles made in one frame ask for thirty scrolls but start one coroutine.
  if (_scrollPending) return;
  _scrollPending = true;
  StartCoroutine(ScrollToBottomAtEndOfFrame());
}

// At the end of the frame the new bubbles have their layout, so the bottom is the real one.
Task DirectChatMessageView::ScrollToBottomAtEndOfFrame() {
  co_await WaitForEndOfFrame();
  // Cleared before the scroll itself, so a bubble added after this point can ask for a new one.
  _scrollPending = false;
  if (_scrollViewRect) _scrollViewRect->SetActive(true);
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
}

void DirectChatMessageView::SendMessage() {
  // One message is sent at a time; a second tap before the reply does nothing and the typed text
  // stays.
  if (!_messageInput || !_directChatManager || _sending) return;
  const std::string text = _messageInput->text();
  if (text.empty()) return;
  _sending = true;
  Handle<DirectChatMessageView> self = handleAs<DirectChatMessageView>();
  const unsigned generation = _generation;
  _directChatManager->SendChatMessage(
      [self, generation, text](const DirectChatMessage& stored) {
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        v->_sending = false;
        // Only the text that was sent is cleared; anything typed since stays.
        if (v->_messageInput && v->_messageInput->text() == text) v->_messageInput->SetText("");
        // A poll or a push may have shown the stored message before this reply came; passing false
        // lets the id check prevent a second bubble.
        v->CreateMessageObject(stored, false);
      },
      text,
      [self, generation](const std::string&) {
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        // The input is not cleared on failure, so the user can press send again with the same
        // text.
        v->_sending = false;
        if (v->localizationManager()) UiSystem::Of(v->runtime()).toasts().Show(v->localizationManager()->GetValue("chat-send-error"));
      });
}

}  // namespace varko
