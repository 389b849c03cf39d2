#include "accounts/DirectChatManager.h"

#include <charconv>

#include "accounts/AccountManager.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/SettingsManager.h"
#include "core/model/VehicleDetails.h"
#include "core/net/Database.h"
#include "core/net/ServerReply.h"
#include "core/net/VehicleManager.h"
#include "core/storage/FileManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace varko {

using DatabaseModel::DirectChatMessageType;
using DatabaseModel::DirectChatUserType;
using Kind = ServerReply::Kind;

namespace {

template <class F, class... Args>
void Run(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

std::optional<int> ReadInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '"')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '"' || text.back() == '\r'))
    text.remove_suffix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

DirectChatManager::DirectChatManager() {
  OnMessage("GoToDirectChat", [this] { GoToDirectChat(); });
}

void DirectChatManager::Init() {
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return;
  _database = app->GetDatabase();
  _accountManager = app->Manager<AccountManager>();
  _fileManager = app->GetFileManager();
  _interfaceManager = app->GetInterfaceManager();
  _vehicleManager = app->GetVehicleManager();
  _localizationManager = app->GetLocalizationManager();
}

bool DirectChatManager::SignedIn() const { return _accountManager && _accountManager->currentUser.has_value(); }

void DirectChatManager::GoToDirectChat() {
  if (SignedIn()) return DefineChatInterface();
  if (!_interfaceManager) return;
  _interfaceManager->AddSubHistoricCallback([this] { DefineChatInterface(); });
  _interfaceManager->SetInterface("Login", false, true);
}

void DirectChatManager::DefineChatInterface() {
  SettingsManager::LoadSettings(runtime());
  if (!_interfaceManager) return;
  if (SettingsManager::settings(runtime()).chatInstructionViewed) {
    _interfaceManager->SetInterface("DirectChat", false, true);
  } else {
    _interfaceManager->SetInterface("InitDirectChat", false, false);
  }
}

void DirectChatManager::StartChat(const DatabaseModel::VehicleDetails& vehicle) {
  if (SignedIn()) {
    CheckRequirementsAndGetChat(vehicle);
    return;
  }
  if (!_interfaceManager) return;
  _interfaceManager->AddSubHistoricCallback([this, vehicle] { CheckRequirementsAndGetChat(vehicle); });
  _interfaceManager->SetInterface("Login", false, true);
}

bool DirectChatManager::CheckRequirementsAndGetChat(const DatabaseModel::VehicleDetails& vehicle) {
  if (!UserCanChat(vehicle.app_user_id, vehicle.unidade_id, true)) return false;
  GetAndOpenChat(vehicle.id);
  return true;
}

void DirectChatManager::GetAndOpenChat(int vehicleId) {
  GetChat(vehicleId, [this](const Chat& chat) {
    currentChat = chat;
    SettingsManager::LoadSettings(runtime());
    if (SettingsManager::settings(runtime()).chatInstructionViewed) {
      OpenChat(*currentChat);
    } else if (_interfaceManager) {
      _interfaceManager->SetInterface("InitDirectChat", false, false);
    }
  });
}

void DirectChatManager::OpenChat(const Chat& chat) {
  if (!UserCanChat(chat.vehicle_user_id, chat.unidade_id, false)) return;
  // A chat that arrived from outside (a push, a stale list) opens only for its reader.
  if (!MayRead(chat)) {
    ShowToast(Translate("invalid-chat"));
    return;
  }
  currentChat = chat;
  SetMessageRead();
  if (_interfaceManager) _interfaceManager->SetInterface("DirectChatMessage", false, true);
}

bool DirectChatManager::UserCanChat(int vehicleUserId, int unidadeId, bool newChat) {
  if (!SignedIn()) return false;
  const DatabaseModel::User& user = *_accountManager->currentUser;
  const bool answersForUnit = user.answer_chat && user.unidade_id == unidadeId;
  const bool refused = (vehicleUserId == user.id && !answersForUnit) || (newChat && unidadeId == user.unidade_id);
  if (refused) {
    ShowToast(Translate("message-your-vehicle"));
    return false;
  }
  return true;
}

bool DirectChatManager::MayRead(const Chat& chat) const {
  if (!SignedIn()) return false;
  const DatabaseModel::User& user = *_accountManager->currentUser;
  return chat.user_id == user.id || (user.answer_chat && user.unidade_id == chat.unidade_id);
}

DirectChatMessageType DirectChatManager::GetUserMessageType() const {
  const int unit = currentChat ? currentChat->unidade_id : 0;
  return GetUserType(unit) == DirectChatUserType::Seller ? DirectChatMessageType::Answer
                                                          : DirectChatMessageType::Question;
}

DirectChatUserType DirectChatManager::GetUserType(int chatUnidadeId) const {
  if (chatUnidadeId == -1) chatUnidadeId = currentChat ? currentChat->unidade_id : 0;
  if (!SignedIn()) return DirectChatUserType::Buyer;
  const DatabaseModel::User& user = *_accountManager->currentUser;
  return user.answer_chat && user.unidade_id == chatUnidadeId ? DirectChatUserType::Seller : DirectChatUserType::Buyer;
}

SqlParameters DirectChatManager::UnitAndUser() const {
  SqlParameters fields;
  AddUnit(fields);
  fields.Add("user_id", std::to_string(_accountManager->currentUser->id));
  return fields;
}

void DirectChatManager::AddUnit(SqlParameters& fields) const {
  if (SignedIn() && _accountManager->currentUser->answer_chat)
    fields.Add("unidade_id", std::to_string(_accountManager->currentUser->unidade_id));
}

std::string DirectChatManager::Translate(std::string_view key) const {
  return _localizationManager ? _localizationManager->GetValue(key) : std::string(key);
}
std::string DirectChatManager::ConnectionError() const {
  return ContentManager::GetStandardConnectionErrorMessage(runtime());
}
std::string DirectChatManager::ServerError() const { return ContentManager::GetStandardServerErrorMessage(runtime()); }
void DirectChatManager::ShowToast(const std::string& text) { UiSystem::Of(runtime()).toasts().Show(text); }

void DirectChatManager::GetChat(int vehicleId, ChatCallback callback) {
  if (!SignedIn()) return;
  SqlParameters fields = UnitAndUser();
  fields.Add("vehicle_id", std::to_string(vehicleId));
  fields.Add("country", std::string(DatabaseModel::CountryCodeName(_accountManager->CurrentCountry())));
  Database::Post(*this, "DirectChat/getChat", fields, [callback](const Reply& reply) {
    auto chat = reply.ReadRecord<Chat>();
    if (chat && reply.kind == Kind::Record && chat->id > 0) Run(callback, *chat);
  });
}

void DirectChatManager::GetChatWithId(int chatId, ChatCallback callback, TextCallback onError) {
  if (!SignedIn()) return;
  SqlParameters fields;
  AddUnit(fields);
  fields.Add("chat_id", std::to_string(chatId));
  Database::Post(*this, "DirectChat/getChatWithId", fields, [this, callback, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    if (reply.text.find("invalid-chat") != std::string::npos) return Run(onError, Translate("invalid-chat"));
    auto chat = reply.ReadRecord<Chat>();
    if (ServerReply::IsServerError(kind) || kind != Kind::Record || !chat) return Run(onError, ServerError());
    // The server answers any id: only a chat this user may read is handed on.
    if (!MayRead(*chat)) return Run(onError, Translate("invalid-chat"));
    Run(callback, *chat);
  });
}

void DirectChatManager::GetChats(ChatsCallback onComplete, TextCallback onError) {
  if (!SignedIn()) return;
  SqlParameters fields = UnitAndUser();
  Database::Post(*this, "DirectChat/getUserChats", fields, [this, onComplete, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    auto list = reply.ReadRecord<DatabaseModel::DirectChatsList>();
    if (kind != Kind::Record || !list) return Run(onError, ServerError());
    Run(onComplete, *list);
  });
}

void DirectChatManager::GetUnreadMessages(CountCallback onComplete, TextCallback onError) {
  if (!SignedIn()) return;
  SqlParameters fields = UnitAndUser();
  Database::Post(*this, "DirectChat/getUserUnreadMessages", fields, [this, onComplete, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    auto count = ReadInt(reply.text);
    if (ServerReply::IsServerError(kind) || !count) return Run(onError, ServerError());
    Run(onComplete, *count);
  });
}

void DirectChatManager::GetMessages(MessagesCallback onComplete, TextCallback onError) {
  if (!currentChat) return Run(onError, ServerError());
  SqlParameters fields;
  fields.Add("chat_id", std::to_string(currentChat->id));
  Database::Post(*this, "DirectChat/getChatMessages", fields, [this, onComplete, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    auto list = reply.ReadRecord<DatabaseModel::DirectMessagesList>();
    if (kind != Kind::Record || !list) return Run(onError, ServerError());
    Run(onComplete, *list);
  });
}

void DirectChatManager::SetMessageRead(CountCallback onComplete) {
  if (!currentChat) return;
  SqlParameters fields;
  fields.Add("chat_id", std::to_string(currentChat->id));
  fields.Add("message_type", std::to_string(static_cast<int>(GetUserMessageType())));
  Database::Post(*this, "DirectChat/setMessageRead", fields, [onComplete](const Reply& reply) {
    if (reply.IsFailure()) return;
    if (auto count = ReadInt(reply.text)) Run(onComplete, *count);
  });
}

void DirectChatManager::SendChatMessage(MessageCallback onComplete, const std::string& text, TextCallback onError) {
  if (!SignedIn() || !currentChat) return Run(onError, ServerError());
  SqlParameters fields;
  AddUnit(fields);
  fields.Add("chat_id", std::to_string(currentChat->id));
  fields.Add("message_type", std::to_string(static_cast<int>(GetUserMessageType())));
  fields.Add("chat_user_type", std::to_string(static_cast<int>(GetUserType(-1))));
  fields.Add("message", text);
  fields.Add("user_id", std::to_string(_accountManager->currentUser->id));
  const bool peru = _accountManager->CurrentCountry() == DatabaseModel::CountryCode::PE;
  fields.Add("language", peru ? "es_pe" : "pt_br");
  Database::Post(*this, "DirectChat/sendMessage", fields, [this, onComplete, onError](const Reply& reply) {
    const Kind kind = reply.kind;
    if (ServerReply::IsConnectionError(kind)) return Run(onError, ConnectionError());
    auto message = reply.ReadRecord<Message>();
    if (kind != Kind::Record || !message || message->id <= 0) return Run(onError, ServerError());
    Run(onComplete, *message);
  });
}

void DirectChatManager::SetReceiveMessage(MessageCallback onComplete) { _onMessageReceived = std::move(onComplete); }
void DirectChatManager::CancelReceiveMessage() { _onMessageReceived = nullptr; }

std::optional<DirectChatManager::Message> DirectChatManager::MessageFromPush(const PushData& data) {
  auto field = [&data](const char* key) -> const std::string* {
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
  };
  const char* keys[] = {"message_id", "chat_id", "msg_type", "was_read", "message", "send_date", "read_date"};
  for (const char* key : keys)
    if (!field(key)) return std::nullopt;
  auto id = ReadInt(*field("message_id"));
  auto chat = ReadInt(*field("chat_id"));
  auto type = ReadInt(*field("msg_type"));
  if (!id || !chat || !type) return std::nullopt;
  Message message;
  message.id = *id;
  message.chat_id = *chat;
  message.message_type = static_cast<DirectChatMessageType>(*type);
  message.was_read = *field("was_read") == "1";
  message.message = *field("message");
  message.send_date = *field("send_date");
  message.read_date = *field("read_date");
  return message;
}

void DirectChatManager::ReceivePush(const PushData& data) {
  auto type = data.find("type");
  if (type == data.end() || type->second != "new_message" || !_onMessageReceived) return;
  if (auto message = MessageFromPush(data)) _onMessageReceived(*message);
}

void DirectChatManager::GetChatImage(TextureCallback onReadTexture, const Chat* chat) {
  if (!chat && !currentChat) return Run(onReadTexture, platform::media::TextureHandle());
  Chat copy = chat ? *chat : *currentChat;
  const std::string link = copy.GetThumb(AppContext::Of(runtime()).imageHost);
  if (!_vehicleManager || !_fileManager) return Run(onReadTexture, platform::media::TextureHandle());
  const auto kind = VehicleManager::VehicleImageType::CHAT;
  if (_vehicleManager->CheckFile(kind, copy.vehicle_id, link)) {
    return Run(onReadTexture, _vehicleManager->ReadVehicleImage(kind, copy.vehicle_id, link));
  }
  Handle<DirectChatManager> self = handleAs<DirectChatManager>();
  _vehicleManager->SetVehicleImageToDownload(
      kind, copy.vehicle_id, link, "",
      [self, onReadTexture](const VehicleManager::ImageBytes& bytes) {
        DirectChatManager* m = self.Get();
        if (!m || !m->_fileManager) return;
        Run(onReadTexture, m->_fileManager->ReadTexture(bytes).texture);
      },
      [onReadTexture] { Run(onReadTexture, platform::media::TextureHandle()); });
}

}  // namespace varko
