#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/model/DirectChat.h"
#include "core/model/ServerEnums.h"
#include "core/net/SqlParameters.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Component.h"

namespace DatabaseModel {
struct VehicleDetails;
}

namespace varko {

class AccountManager;
class Database;
class FileManager;
class InterfaceManager;
class LocalizationManager;
class VehicleManager;

// The chat about a vehicle between an interested user and the operator's unit that offers it:
// which chat is shown, which screen opens, who may chat and on which side, and the chat calls.
// Everything runs on the main thread; callbacks that are not given are skipped.
class DirectChatManager : public Component {
 public:
  static constexpr const char* kTypeName = "DirectChatManager";
  using Chat = DatabaseModel::DirectChat;
  using Message = DatabaseModel::DirectChatMessage;
  using ChatCallback = std::function<void(const Chat&)>;
  using ChatsCallback = std::function<void(const DatabaseModel::DirectChatsList&)>;
  using MessagesCallback = std::function<void(const DatabaseModel::DirectMessagesList&)>;
  using MessageCallback = std::function<void(const Message&)>;
  using CountCallback = std::function<void(int)>;
  using TextCallback = std::function<void(const std::string&)>;
  using TextureCallback = std::function<void(platform::media::TextureHandle)>;
  using PushData = std::map<std::string, std::string>;

  // The chat the conversation shows; set when a chat is opened or fetched for a vehicle.
  std::optional<Chat> currentChat;

  // Answers "GoToDirectChat", so chat buttons of the scenes reach the chat list.
  DirectChatManager();

  void Init();

  void GoToDirectChat();
  void StartChat(const DatabaseModel::VehicleDetails& vehicle);
  // Opens the conversation when the signed-in user may read the chat; otherwise nothing changes.
  void OpenChat(const Chat& chat);
  bool CheckRequirementsAndGetChat(const DatabaseModel::VehicleDetails& vehicle);
  // Fetches the signed-in user's chat about the vehicle and opens it (or the instructions first).
  void GetAndOpenChat(int vehicleId);
  // False, with a toast of "message-your-vehicle", for a chat the user may not hold; false
  // without a message when nobody is signed in.
  bool UserCanChat(int vehicleUserId, int unidadeId, bool newChat);
  void DefineChatInterface();

  DatabaseModel::DirectChatMessageType GetUserMessageType() const;
  // The user's side in a chat of that unit; -1 stands for the unit of `currentChat`.
  DatabaseModel::DirectChatUserType GetUserType(int chatUnidadeId) const;
  // Whether the signed-in user may read the chat: their own, or one of the unit they answer for.
  bool MayRead(const Chat& chat) const;

  void GetChat(int vehicleId, ChatCallback callback);
  void GetChatWithId(int chatId, ChatCallback callback, TextCallback onError);
  void GetChats(ChatsCallback onComplete, TextCallback onError);
  void GetUnreadMessages(CountCallback onComplete, TextCallback onError);
  void GetMessages(MessagesCallback onComplete, TextCallback onError);
  void SetMessageRead(CountCallback onComplete = {});
  // The stored message goes to onComplete; a failure reaches onError with the error text.
  void SendChatMessage(MessageCallback onComplete, const std::string& text, TextCallback onError = {});

  void SetReceiveMessage(MessageCallback onComplete);
  void CancelReceiveMessage();
  // Whether a chat screen takes the pushed messages now.
  bool HasMessageHook() const { return static_cast<bool>(_onMessageReceived); }
  // A pushed message: a "new_message" whose data reads as a chat message reaches the hook.
  void ReceivePush(const PushData& data);
  static std::optional<Message> MessageFromPush(const PushData& data);

  void GetChatImage(TextureCallback onReadTexture, const Chat* chat = nullptr);

 private:
  bool SignedIn() const;
  void AddUnit(SqlParameters& fields) const;
  // "unidade_id" (staff only) and "user_id" of the signed-in user, the first fields of the user's calls.
  SqlParameters UnitAndUser() const;
  std::string Translate(std::string_view key) const;
  std::string ConnectionError() const;
  std::string ServerError() const;
  void ShowToast(const std::string& text);

  Database* _database = nullptr;
  AccountManager* _accountManager = nullptr;
  FileManager* _fileManager = nullptr;
  InterfaceManager* _interfaceManager = nullptr;
  VehicleManager* _vehicleManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
  MessageCallback _onMessageReceived;
};

}  // namespace varko
