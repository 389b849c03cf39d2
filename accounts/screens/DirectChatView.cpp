/*
 * Shows the list of conversations and keeps its entries current while it is open. Opening the
 * screen, or returning to the application with it open, runs LoadChats, which clears the old list,
 * asks the controller for a new one and hands the answer to ShowChats. The chats in chatsList
 * remember their entry objects, so OnPushed can update one in place and Clear can destroy them.
 * Clear also raises _generation, which makes replies to earlier loads worthless.
 */
#include "accounts/screens/DirectChatView.h"

#include "accounts/DirectChatManager.h"
#include "accounts/screens/ChatScreenParts.h"
#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace varko {

using DatabaseModel::DirectChat;
using DatabaseModel::DirectChatMessage;

namespace {

void SetText(Object& entry, const char* path, const std::string& text) {
  Object* o = entry.Find(path);
  if (auto* t = o ? o->GetComponent<Text>() : nullptr) t->SetPlainText(text);
}

void Show(Object& entry, const char* path, bool on) {
  if (Object* o = entry.Find(path)) o->SetActive(on);
}

Object* EntryOf(DirectChat& chat) {
  // Null both when nothing was stored, as after CreateEntry failed, and when the value has another
  // type; callers then leave the entry out.
  auto* entry = std::any_cast<Object*>(&chat.chat_object);
  return entry ? *entry : nullptr;
}

}  // namespace

void DirectChatView::OnInit() {
  _chatsContainer = FindChildObject("ScrollView/Viewport/Content/ChatsContainer");
  _dontHaveChatText = FindChildObject("ScrollView/Viewport/Content/DontHaveChatText");
  // The list is closed when the application goes to the background and loaded again when it
  // comes back, so what it shows is never older than the return.
  Handle<DirectChatView> self = handleAs<DirectChatView>();
  runtime().device().OnApplicationPause([self](bool paused) {
    DirectChatView* view = self.Get();
    // The listener stays registered after the screen closes, so without this check a return to the
    // application would load a list nobody sees.
    if (!view || !view->_shown) return;
    if (paused) {
      view->Clear();
    } else {
      view->LoadChats();
    }
  });
}

void DirectChatView::OnOpened() {
  _shown = true;
  LoadChats();
}

void DirectChatView::OnClosed() {
  _shown = false;
  Clear();
}

void DirectChatView::LoadChats() {
  // Has to come before _generation is read below: it raises the number, which drops the reply of a
  // load still under way and keeps two quick loads from both filling the list.
  Clear();
  // Hidden until the answer is known, so the notice for an empty list does not show during
  // loading.
  if (_dontHaveChatText) _dontHaveChatText->SetActive(false);
  // Without a manager the controller calls neither callback, and a loading state switched on here
  // would not be switched off.
  if (!controller()->chats()) return;
  if (interfaceManager()) interfaceManager()->SetLoading(true);
  Handle<DirectChatView> self = handleAs<DirectChatView>();
  const unsigned generation = _generation;
  controller()->LoadChats(
      [self, generation](const DatabaseModel::DirectChatsList& list) {
        DirectChatView* v = self.Get();
        if (v && v->_generation == generation) v->ShowChats(list);
      },
      [self, generation](const std::string& error) {
        DirectChatView* v = self.Get();
        if (!v || v->_generation != generation) return;
        UiSystem::Of(v->runtime()).toasts().Show(error);
        if (v->interfaceManager()) v->interfaceManager()->SetLoading(false);
      });
}

void DirectChatView::ShowChats(const DatabaseModel::DirectChatsList& list) {
  // The view works on its own copy, because entries are stored in the chats and pushes change
  // their last message and unread count.
  chatsList = list;
  // By reference, so that CreateEntry stores the entry in the list itself and not in a temporary
  // copy.
  for (DirectChat& chat : chatsList.chats) CreateEntry(chat);
  if (_dontHaveChatText) _dontHaveChatText->SetActive(chatsList.chats.empty());
  Handle<DirectChatView> self = handleAs<DirectChatView>();
  // Registered after the entries exist, so a push finds its chat in the list.
  if (DirectChatManager* manager = controller()->chats())
    manager->SetReceiveMessage([self](const DirectChatMessage& m) {
    if (auto* v = self.Get()) v->OnPushed(m);
  });
  if (interfaceManager()) interfaceManager()->SetLoading(false);
}

Object* DirectChatView::CreateEntry(DirectChat& chat) {
  if (!_chatsContainer) return nullptr;
  Object* entry = runtime().InstantiateTemplate(CELL_TEMPLATE, _chatsContainer);
  if (!entry) return nullptr;
  chat.chat_object = entry;
  entry->SetName(std::to_string(chat.id));
  SetText(*entry, "Texts/CarText", chat.vehicle_name);
  SetText(*entry, "Texts/ClientText", chat.user_name);
  // The client's name shows only where the user is the seller, asked for this chat's own
  // unidade_id, so entries in one list can differ.
  Show(*entry, "Texts/ClientText",
       controller()->chats() &&
           controller()->chats()->GetUserType(chat.unidade_id) == DatabaseModel::DirectChatUserType::Seller);
  ShowLastMessage(*entry, chat);

  Handle<Object> entryHandle = entry->handle();
  DirectChatManager* manager = controller()->chats();
  if (Object* raw = manager ? entry->Find("Image/RawImage") : nullptr) {
    // The picture may arrive after Clear has destroyed the entry. The handle then gives nothing,
    // so no generation check is needed.
    Handle<Object> image = raw->handle();
    manager->GetChatImage(
        [image](platform::media::TextureHandle texture) {
          Object* o = image.Get();
          if (auto* target = o ? o->GetComponent<RawImage>() : nullptr) ShowChatTexture(*target, texture);
        },
        &chat);
  }
  // The click listener owns this copy, since the element in chatsList goes away with Clear. Its
  // last message and unread count stay as they were when the entry was made.
  const DirectChat copy = chat;
  Handle<DirectChatView> self = handleAs<DirectChatView>();
  if (auto* button = entry->GetComponent<Button>()) button->onClick.AddListener([self, copy] {
    DirectChatView* v = self.Get();
    if (v) v->controller()->OpenChat(copy);
  });
  return entry;
}

void DirectChatView::ShowLastMessage(Object& entry, DirectChat& chat) {
  SetText(entry, "Texts/LastMessageText", chat.last_message.message);
  // A chat without messages has an empty date, which is not converted; its date field is hidden
  // instead.
  const bool dated = !chat.last_message.send_date.empty();
  Show(entry, "Info/DateText", dated);
  if (dated) SetText(entry, "Info/DateText", ReturnDateString(chat.last_message.ConvertSendDate()));
  Show(entry, "Info/NewMessageWarning", chat.unread_messages > 0);
  // Written even for 0, which is not seen because the warning above it is hidden then.
  SetText(entry, "Info/NewMessageWarning/NumberText", std::to_string(chat.unread_messages));
}

void DirectChatView::OnPushed(const DirectChatMessage& message) {
  for (DirectChat& chat : chatsList.chats) {
    // A push for a chat that is not in the list changes nothing.
    if (chat.id != message.chat_id) continue;
    chat.last_message = message;
    // With 2 unread messages the entry now shows 3.
    ++chat.unread_messages;
    if (Object* entry = EntryOf(chat)) {
      ShowLastMessage(*entry, chat);
      // Moves the entry to the front of its container; the order in chatsList stays the same.
      entry->SetSiblingIndex(0);
    }
    return;
  }
}

void DirectChatView::Clear() {
  ++_generation;
  for (DirectChat& chat : chatsList.chats) {
    // Destroyed while the list still knows the entries; once it is emptied, nothing here could
    // reach them.
    if (Object* entry = EntryOf(chat)) runtime().Destroy(entry);
    chat.chat_object.reset();
  }
  chatsList.chats.clear();
  // Stops pushes until ShowChats registers again, so none arrives for a list that is being
  // reloaded.
  if (DirectChatManager* manager = controller()->chats()) manager->CancelReceiveMessage();
}

std::string DirectChatView::ReturnDateString(std::chrono::system_clock::time_point date) const {
  LocalizationManager* texts = localizationManager();
  // Without localized texts the time of day is used for a date of any age.
  if (!texts) return FormatChatDate(date, "HH:mm");
  return ReturnDateString(date, runtime().time().UtcNow(), *texts);
}

std::string DirectChatView::ReturnDateString(std::chrono::system_clock::time_point date,
                                             std::chrono::system_clock::time_point now, LocalizationManager& texts) {
  // Goes by hours passed, not by calendar days: a message from 23:00 read at 08:00 is 9 hours old
  // and shows "23:00". At 30 hours it becomes "yesterday", at 100 the weekday and from 168, seven
  // days, the full date. A date ahead of now gives a negative number and shows its time.
  const double hours = std::chrono::duration<double, std::ratio<3600>>(now - date).count();
  if (hours < 24) return FormatChatDate(date, "HH:mm");
  if (hours < 48) return texts.GetValue("yesterday");
  if (hours < 168) return texts.GetValue(ConvertWeekToLanguage(ChatWeekday(date)));
  return FormatChatDate(date, texts.GetValue("date-format"));
}

std::string DirectChatView::ConvertWeekToLanguage(int dayOfWeek) {
  // Days run from 1 to 7, so 3 gives the key "day-3"; a number outside that range gives an empty
  // key.
  if (dayOfWeek < 1 || dayOfWeek > 7) return "";
  return "day-" + std::to_string(dayOfWeek);
}

}  // namespace varko
