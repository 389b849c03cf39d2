/*
 * Registers the device for push messages and decides where each received message goes. A message
 * is handed to an open chat, dispatched by its "type" field when tapped, or held as an action
 * until the home screen asks for it. Token registration runs as a named coroutine that waits for
 * the application to be initialised and repeats until a reply can be read. The remaining calls
 * fetch, mark and delete the server's in-app notifications, each passing its result to optional
 * callbacks.
 */
#include "accounts/NotificationManager.h"

#include <charconv>

#include "accounts/DirectChatManager.h"
#include "core/app/Contracts.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "core/ui/InterfaceManager.h"
#include "platform/push/PushClient.h"
#include "platform/runtime/BoundedJson.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

namespace {

// A decimal integer, the whole text; nothing otherwise.
std::optional<int> DecimalInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "42" gives 42, while "42a" stops after two characters and
  // gives nothing. Leading spaces, a '+' sign and values too large for int are refused as well.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const std::string* Field(const platform::push::PushMessage& message, const char* key) {
  auto it = message.data.find(key);
  return it == message.data.end() ? nullptr : &it->second;
}

std::optional<int> IntField(const platform::push::PushMessage& message, const char* key) {
  const std::string* text = Field(message, key);
  return text ? DecimalInt(*text) : std::nullopt;
}

}  // namespace

// Both handlers are added before Start, so that whatever the client reports from then on finds
// them in place. Without a push client nothing is registered.
void NotificationManager::Init() {
  auto* push = runtime().GetService<platform::push::PushClient>();
  if (!push) return;
  Handle<NotificationManager> self = handleAs<NotificationManager>();
  push->tokenReceived.Add(self, [self](const std::string& t) {
    if (NotificationManager* m = self.Get()) m->HandleTokenReceived(t);
  });
  push->messageReceived.Add(self, [self](const PushMessage& message) {
    if (NotificationManager* m = self.Get()) m->HandleMessageReceived(message);
  });
  push->Start();
}

// Gives -1 when no accounts area is present as well as when nobody is signed in; callers need not
// tell these apart.
int NotificationManager::UserId() {
  AppManager* app = AppManager::GetInstance(runtime());
  auto* accounts = app ? app->Get<AccountsContract>() : nullptr;
  return accounts && accounts->HasUser() ? accounts->UserId() : -1;
}

// Without a localization manager the key itself is returned, so a message still has some text.
std::string NotificationManager::Translate(const std::string& key) {
  LocalizationManager* lm = AppManager::GetInstance(runtime())->GetLocalizationManager();
  return lm ? lm->GetValue(key) : key;
}

void NotificationManager::HandleTokenReceived(const std::string& newToken) {
  token = newToken;
  // One registration at a time: it posts whatever token is current when it goes out.
  StopCoroutine("UpdateDeviceNotificationToken");
  // A new token starts again with the shortest wait instead of inheriting the long one reached by
  // failures with the previous token.
  _tokenBackoff.Reset();
  StartCoroutine("UpdateDeviceNotificationToken", UpdateDeviceNotificationToken());
}

Task NotificationManager::UpdateDeviceNotificationToken(std::function<void()> onSuccess,
                                                        std::function<void(const std::string&)> onError) {
  // Registration waits here however early the token arrives; `token` is read only afterwards, when
  // the request is built.
  std::function<bool()> initialised = [this] { return AppContext::Of(runtime()).appWasInit; };
  co_await WaitUntil(initialised);
  for (;;) {
    // Shared with the callback because stopping the coroutine destroys its locals, and a late
    // reply must still have somewhere to write.
    auto reply = std::make_shared<std::optional<Reply>>();
    Database::Post(*this, "User/updateDeviceNotificationToken",
                   {{"uuid", runtime().device().deviceInfo().uniqueId}, {"notification_token", token}},
                   [reply](const Reply& r) { *reply = r; });
    std::function<bool()> arrived = [reply] { return reply->has_value(); };
    co_await WaitUntil(arrived);
    const auto feedback = (*reply)->ReadFeedback();
    // Any readable reply ends the loop, even a refusal, which goes to onError. Only a reply that
    // cannot be read is tried again.
    if (feedback) {
      if (feedback->success) {
        if (onSuccess) onSuccess();
      } else if (onError) {
        onError(feedback->message);
      }
      co_return;
    }
    Log::Warning("NotificationManager: the device token did not land; trying again");
    co_await WaitForSecondsRealtime(_tokenBackoff.Next());
  }
}

void NotificationManager::HandleMessageReceived(const PushMessage& message) {
  // The kind of event only: the data's values stay out of the log.
  std::string keys;
  // Keys are joined with commas and none in front: "chat_id" and "type" give "chat_id,type".
  for (const auto& [key, value] : message.data) keys += (keys.empty() ? "" : ",") + key;
  Log::Info(std::string("NotificationManager: push message ") + (message.tapped ? "tapped" : "received") +
            " (keys " + keys + ")");
  AppManager* app = AppManager::GetInstance(runtime());
  // While a chat screen holds the hook, it gets the message, tapped or not, and nothing is
  // dispatched or held.
  if (auto* chat = app->Manager<DirectChatManager>(); chat && chat->HasMessageHook()) {
    chat->ReceivePush(message.data);
    return;
  }
  // A message that merely arrived opens no screen; only a tap does.
  if (!message.tapped) return;
  if (AppContext::Of(runtime()).appWasInit) {
    CheckMessage(message);
    return;
  }
  Handle<NotificationManager> self = handleAs<NotificationManager>();
  // The message is captured by value because the reference ends with this call. There is one slot,
  // so a later tap replaces an earlier held one.
  _onNotificationReceived = [self, message] {
    if (NotificationManager* m = self.Get()) m->CheckMessage(message);
  };
}

void NotificationManager::CheckMessage(const PushMessage& message) {
  const std::string* type = Field(message, "type");
  if (!type) return;
  AppManager* app = AppManager::GetInstance(runtime());
  InterfaceManager* im = app->GetInterfaceManager();
  if (*type == "new_message") {
    auto* chat = app->Manager<DirectChatManager>();
    auto chatId = IntField(message, "chat_id");
    // A chat needs a signed-in user, the chat manager and a numeric "chat_id"; if one is absent,
    // the loading state is ended and the screen stays as it is.
    if (UserId() < 0 || !chat || !chatId) {
      if (im) im->SetLoading(false);
      return;
    }
    Handle<NotificationManager> self = handleAs<NotificationManager>();
    chat->GetChatWithId(
        *chatId,
        [self](const DirectChatManager::Chat& found) {
          NotificationManager* m = self.Get();
          if (!m) return;
          AppManager* a = AppManager::GetInstance(m->runtime());
          if (InterfaceManager* nav = a->GetInterfaceManager()) {
            nav->SetLoading(false);
            nav->AddHistoric(InterfaceManager::InterfaceHistoric("DirectChat"));
          }
          // The chat manager opens only a chat the signed-in user may read.
          if (auto* c = a->Manager<DirectChatManager>()) c->OpenChat(found);
          // Once the chat has been handled, no held action is left for the home screen to run.
          m->_onNotificationReceived = nullptr;
        },
        [self](const std::string& error) {
          NotificationManager* m = self.Get();
          if (!m) return;
          AndroidUtils::ShowToastMessage(m->runtime(), error);
          if (InterfaceManager* nav = AppManager::GetInstance(m->runtime())->GetInterfaceManager())
            nav->SetLoading(false);
        });
    return;
  }
  if (*type == "new_contract") {
    const std::string* url = Field(message, "contractUrl");
    auto registerId = IntField(message, "registerId"), userId = IntField(message, "userId"),
         requestId = IntField(message, "requestId"), notificationId = IntField(message, "notificationId");
    // Every field must be present and numeric where a number is expected; an incomplete message is
    // dropped without notice, so no flow starts with made-up ids.
    if (!url || !registerId || !userId || !requestId || !notificationId) return;
    (void)OpenContractNotification(*url, *registerId, *userId, *requestId, *notificationId);
    return;
  }
  // Both types carry the same three fields and no address, which the flows fetch themselves. A
  // type that matches none of the branches is ignored.
  if (*type == "sale_contract" || *type == "withdrawal_term") {
    auto vehicleId = IntField(message, "vehicleId"), userId = IntField(message, "userId"),
         notificationId = IntField(message, "notificationId");
    if (!vehicleId || !userId || !notificationId) return;
    if (*type == "sale_contract") (void)OpenSaleContractNotification(*vehicleId, *userId, *notificationId);
    else (void)OpenWithdrawalTermNotification(*vehicleId, *userId, *notificationId);
  }
}

bool NotificationManager::CheckHasNotification() {
  if (!_onNotificationReceived) return false;
  // Moved out and cleared before it runs, so the action can set or clear the slot without
  // destroying the function being executed, and it cannot run twice.
  auto action = std::move(_onNotificationReceived);
  _onNotificationReceived = nullptr;
  action();
  return true;
}

void NotificationManager::GetAppNotifications(std::function<void(const nlohmann::json&)> onSuccess,
                                              std::function<void()> onError) {
  const int user = UserId();
  // With nobody signed in, no request goes out and neither callback runs.
  if (user < 0) return;
  Database::Post(*this, "Notification/getByType", {{"user_id", std::to_string(user)}, {"type", "1"}},
                 [onSuccess, onError](const Reply& reply) {
                   if (reply.IsFailure()) {
                     if (onError) onError();
                     return;
                   }
                   const auto parsed = ParseBoundedJson(reply.text);
                   if (!parsed.is_object() || !parsed.contains("notifications") || !parsed["notifications"].is_array())
                     return;
                   const auto& list = parsed["notifications"];
                   if (list.empty()) {
                     if (onError) onError();
                     return;
                   }
                   // Only the first entry is handed on; if it is not an object, neither callback
                   // runs.
                   if (list.front().is_object() && onSuccess) onSuccess(list.front());
                 });
}

nlohmann::json NotificationManager::GetContentJson(const std::string& contentJson) {
  nlohmann::json parsed = ParseBoundedJson(contentJson);
  // Valid JSON of another shape is turned away too: "[1]" parses but comes back as discarded, so
  // callers have one case to test.
  if (!parsed.is_object()) return nlohmann::json(nlohmann::json::value_t::discarded);
  return parsed;
}

void NotificationManager::SetViewedNotification(int id, std::function<void()> onSuccess, std::function<void()> onError) {
  Database::Post(*this, "Notification/setViewed", {{"id", std::to_string(id)}}, [onSuccess, onError](const Reply& reply) {
    // A failed request is settled before the body is read, so at most one of the two callbacks
    // runs.
    if (reply.IsFailure()) {
      if (onError) onError();
      return;
    }
    // Viewed only when the server says so: a refusal is not marked done.
    const auto feedback = reply.ReadFeedback();
    // An unreadable reply proves neither outcome, so no callback runs.
    if (!feedback) return;
    if (feedback->success) {
      if (onSuccess) onSuccess();
    } else if (onError) {
      onError();
    }
  });
}

void NotificationManager::SetDeletedNotification(int id, std::function<void()> onSuccess, std::function<void()> onError) {
  Database::Post(*this, "Notification/setDeleted", {{"id", std::to_string(id)}}, [onSuccess, onError](const Reply& reply) {
    // Returning here keeps a failed request from also being read for a success record.
    if (reply.IsFailure()) {
      if (onError) onError();
      return;
    }
    if (reply.ReadFeedback() && onSuccess) onSuccess();
  });
}

}  // namespace varko
