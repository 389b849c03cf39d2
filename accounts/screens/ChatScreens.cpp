#include "accounts/screens/ChatScreens.h"

#include <unicode/smpdtfmt.h>

#include <algorithm>

#include "accounts/DirectChatManager.h"
#include "core/app/AppManager.h"
#include "core/app/SettingsManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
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

// The time in the device's zone, by an ICU pattern.
std::string FormatDate(std::chrono::system_clock::time_point when, const std::string& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu::Locale::getRoot(), status);
  if (U_FAILURE(status)) return {};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  icu::UnicodeString out;
  format.format(static_cast<UDate>(ms), out);
  std::string text;
  out.toUTF8String(text);
  return text;
}

// Grows the bubble to the wrapped height of its text (the width is the template's).
void FitBubble(Object& bubble, Text& text) {
  Object* message = bubble.Find("Message");
  if (!message) return;
  const float width = message->rect().sizeDelta.x + text.object().rect().sizeDelta.x;
  text.object().rect().sizeDelta.x = 0;
  text.object().rect().anchorMin = {0, 1};
  text.object().rect().anchorMax = {0, 1};
  text.object().rect().pivot = {0, 1};
  text.object().rect().anchoredPosition = {12, -10};
  text.object().rect().sizeDelta = {width, 20};
  // Measured at the bubble's own width: the layout has not placed the new bubble yet.
  const float height = std::max(20.0f, UiSystem::Of(text.runtime()).resources().MeasureText(text, width).y);
  text.object().rect().sizeDelta.y = height;
  message->rect().sizeDelta.y = height + 36;
  if (auto* layout = bubble.GetComponent<LayoutElement>()) layout->preferredHeight = height + 44;
}

}  // namespace

void InitDirectChatView::OnInit() {
  Handle<InitDirectChatView> self = handleAs<InitDirectChatView>();
  if (auto* button = FindChild<Button>("Content/Button")) {
    button->onClick.AddListener([self] {
      InitDirectChatView* view = self.Get();
      if (!view) return;
      SettingsManager::settings(view->runtime()).chatInstructionViewed = true;
      SettingsManager::SaveSettings(view->runtime());
      DirectChatManager* chat = ChatManager(*view);
      if (chat && chat->currentChat && chat->currentChat->id > 0) {
        chat->OpenChat(*chat->currentChat);
      } else if (view->interfaceManager()) {
        view->interfaceManager()->SetInterface("DirectChat", false, true);
      }
    });
  }
}

void DirectChatMessageController::Init(DirectChatMessageView* view) {
  _chatMessageView = view;
  _directChatManager = ChatManager(*this);
  StopCheckMessages();
}

void DirectChatMessageController::StopCheckMessages() {
  _polling = false;
  _untilNextPoll = 0;
}

void DirectChatMessageController::RestartCheckMessages() {
  StopCheckMessages();
  _polling = true;
}

void DirectChatMessageController::Update() {
  if (!_polling) return;
  _untilNextPoll -= runtime().time().deltaTime();
  if (_untilNextPoll > 0) return;
  _untilNextPoll = POLL_SECONDS;
  CheckMessages();
}

void DirectChatMessageController::CheckMessages() {
  if (!_directChatManager || !_chatMessageView) return;
  Handle<DirectChatMessageView> view = _chatMessageView->handleAs<DirectChatMessageView>();
  const unsigned generation = _chatMessageView->generation();
  Runtime* rt = &runtime();
  _directChatManager->GetMessages(
      [view, generation](const DatabaseModel::DirectMessagesList& list) {
        DirectChatMessageView* v = view.Get();
        if (v && v->generation() == generation) v->CheckMessages(list.messages);
      },
      [view, generation, rt](const std::string& error) {
        DirectChatMessageView* v = view.Get();
        if (v && v->generation() == generation) UiSystem::Of(*rt).toasts().Show(error);
      });
}

void DirectChatMessageView::OnInit() {
  controller()->Init(this);
  _directChatManager = ChatManager(*this);
  _nameText = FindChild<Text>("TopBar/VehicleText/NameText");
  _priceText = FindChild<Text>("TopBar/VehicleText/PriceText");
  _clientTextContainer = FindChildObject("TopBar/ClientText");
  _clientTitleText = FindChild<Text>("TopBar/ClientText/TitleText");
  _clientNameText = FindChild<Text>("TopBar/ClientText/NameText");
  _scrollRect = FindChild<ScrollRect>("ScrollView");
  _messagesContent = FindChildObject("ScrollView/Viewport/Content");
  _messageInput = FindChild<InputField>("SubBottomBar/MessageInputField");
  _sendMessageButton = FindChild<Button>("SubBottomBar/MessageInputField/SendMessageButton");
  Handle<DirectChatMessageView> self = handleAs<DirectChatMessageView>();
  if (_sendMessageButton) _sendMessageButton->onClick.AddListener([self] {
    if (auto* v = self.Get()) v->SendMessage();
  });
}

void DirectChatMessageView::OnOpened() {
  ++_generation;
  if (!_directChatManager || !_directChatManager->currentChat) return;
  const DatabaseModel::DirectChat& chat = *_directChatManager->currentChat;
  if (interfaceManager()) interfaceManager()->SetLoading(true);
  if (_nameText) _nameText->SetPlainText(chat.vehicle_name);
  if (_priceText && localizationManager()) _priceText->SetPlainText(localizationManager()->FixCountryCurrency(chat.vehicle_price, false));
  if (_clientTitleText && localizationManager()) {
    std::string title = localizationManager()->GetValue("client");
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    _clientTitleText->SetPlainText(title + ": ");
  }
  if (_clientNameText) _clientNameText->SetPlainText(chat.user_name);
  if (_clientTextContainer)
    _clientTextContainer->SetActive(_directChatManager->GetUserType(-1) == DatabaseModel::DirectChatUserType::Seller);

  Handle<DirectChatMessageView> self = handleAs<DirectChatMessageView>();
  const unsigned generation = _generation;
  _directChatManager->GetMessages(
      [self, generation](const DatabaseModel::DirectMessagesList& list) {
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        v->controller()->messagesList.messages.clear();
        for (const DirectChatMessage& m : list.messages) v->CreateMessageObject(m, true);
        v->_directChatManager->SetReceiveMessage([self](const DirectChatMessage& m) {
          if (auto* view = self.Get()) view->OnPushed(m);
        });
        v->controller()->RestartCheckMessages();
        if (v->interfaceManager()) v->interfaceManager()->SetLoading(false);
      },
      [self, generation](const std::string& error) {
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        UiSystem::Of(v->runtime()).toasts().Show(error);
        if (v->interfaceManager()) v->interfaceManager()->SetLoading(false);
      });
}

void DirectChatMessageView::OnClosed() {
  ++_generation;
  ClearBubbles();
  controller()->messagesList.messages.clear();
  if (_directChatManager) _directChatManager->CancelReceiveMessage();
  controller()->StopCheckMessages();
  _sending = false;
}

void DirectChatMessageView::ClearBubbles() {
  for (Object* bubble : _bubbles) runtime().Destroy(bubble);
  _bubbles.clear();
}

bool DirectChatMessageView::IsOwn(const DirectChatMessage& message) const {
  const auto side = _directChatManager ? _directChatManager->GetUserType(-1) : DatabaseModel::DirectChatUserType::Buyer;
  return side == DatabaseModel::DirectChatUserType::Buyer
             ? message.message_type == DatabaseModel::DirectChatMessageType::Question
             : message.message_type == DatabaseModel::DirectChatMessageType::Answer;
}

DirectChatMessage* DirectChatMessageView::GetMessageById(int id) {
  for (DirectChatMessage& m : controller()->messagesList.messages)
    if (m.id == id) return &m;
  return nullptr;
}

bool DirectChatMessageView::MessageAlrealdyExists(const DirectChatMessage& message) {
  return GetMessageById(message.id) != nullptr;
}

Object* DirectChatMessageView::CreateMessageObject(DirectChatMessage message, bool firstCreation) {
  if (!firstCreation && MessageAlrealdyExists(message)) return nullptr;
  if (!_messagesContent) return nullptr;
  const bool own = IsOwn(message);
  if (!own) message.was_read = true;
  Object* bubble = runtime().InstantiateTemplate(own ? OWN_TEMPLATE : OTHER_TEMPLATE, _messagesContent);
  if (!bubble) return nullptr;
  bubble->SetName(std::to_string(message.id));
  if (auto* text = bubble->Find("Message/Text") ? bubble->Find("Message/Text")->GetComponent<Text>() : nullptr) {
    text->SetPlainText(message.message);
    FitBubble(*bubble, *text);
  }
  if (Object* time = bubble->Find("Message/Info/TimeSendText"))
    if (auto* t = time->GetComponent<Text>()) t->SetPlainText(FormatDate(message.ConvertSendDate(), "dd/MM/yy HH:mm"));
  if (message.was_read) SetImageAsRead(bubble);
  _bubbles.push_back(bubble);
  if (object().activeInHierarchy()) ScrollToBottom();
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
    style->colorId = "type2";
    style->Apply();
  }
}

void DirectChatMessageView::SetImagesAsRead() {
  for (DirectChatMessage& m : controller()->messagesList.messages) {
    if (auto* bubble = std::any_cast<Object*>(&m.message_object)) SetImageAsRead(*bubble);
  }
}

void DirectChatMessageView::CheckMessages(std::vector<DirectChatMessage> list) {
  for (DirectChatMessage& polled : list) {
    CreateMessageObject(polled, false);
    DirectChatMessage* shown = GetMessageById(polled.id);
    if (shown && !shown->was_read && polled.was_read) {
      shown->was_read = true;
      if (auto* bubble = std::any_cast<Object*>(&shown->message_object)) SetImageAsRead(*bubble);
      if (_directChatManager) _directChatManager->SetMessageRead();
    }
  }
}

void DirectChatMessageView::OnPushed(const DirectChatMessage& message) {
  if (!_directChatManager || !_directChatManager->currentChat || message.chat_id != _directChatManager->currentChat->id)
    return;
  CreateMessageObject(message, false);
  SetImagesAsRead();
  _directChatManager->SetMessageRead();
}

void DirectChatMessageView::ScrollToBottom() {
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
}

void DirectChatMessageView::SendMessage() {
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
        v->CreateMessageObject(stored, false);
      },
      text,
      [self, generation](const std::string&) {
        DirectChatMessageView* v = self.Get();
        if (!v || v->_generation != generation) return;
        v->_sending = false;
        if (v->localizationManager()) UiSystem::Of(v->runtime()).toasts().Show(v->localizationManager()->GetValue("chat-send-error"));
      });
}

}  // namespace varko
