#pragma once

#include <any>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"
#include "core/model/ServerEnums.h"

namespace DatabaseModel {

// One chat message; its runtime-only parts (the bubble shown, the parsed dates) are never written.
struct DirectChatMessage {
  int id = 0;
  int chat_id = 0;
  DirectChatMessageType message_type{};
  std::string message;
  bool was_read = false;
  std::string send_date;
  std::string read_date;
  std::any message_object;

  // The parsed `send_date`, parsed once and kept; the current time while the text is empty or
  // cannot be read as a date (then nothing is kept).
  std::chrono::system_clock::time_point ConvertSendDate();
  std::chrono::system_clock::time_point ConvertReadDate();

  static constexpr auto Fields() {
    using Self = DirectChatMessage;
    return std::tuple{VARKO_FIELD(id),       VARKO_FIELD(chat_id),   VARKO_FIELD(message_type),
                      VARKO_FIELD(message),  VARKO_FIELD(was_read),  VARKO_FIELD(send_date),
                      VARKO_FIELD(read_date)};
  }

 private:
  std::optional<std::chrono::system_clock::time_point> _sendDate;
  std::optional<std::chrono::system_clock::time_point> _readDate;
};

// One chat about a vehicle between an interested user and the unit that offers it.
struct DirectChat {
  int id = 0;
  int vehicle_id = 0;
  int user_id = 0;
  int unidade_id = 0;
  int unread_messages = 0;
  int vehicle_user_id = 0;
  int vehicle_price = 0;
  std::string vehicle_name;
  std::string user_name;
  std::string user_phone;
  std::string thumb;
  bool thumb_generated = false;
  DirectChatMessage last_message;
  std::any chat_object;

  // The address of the vehicle's thumbnail; the file name in `thumb` is turned into it once.
  const std::string& GetThumb(std::string_view imageHost);

  static constexpr auto Fields() {
    using Self = DirectChat;
    return std::tuple{VARKO_FIELD(id),           VARKO_FIELD(vehicle_id),      VARKO_FIELD(user_id),
                      VARKO_FIELD(unidade_id),   VARKO_FIELD(unread_messages), VARKO_FIELD(vehicle_user_id),
                      VARKO_FIELD(vehicle_price), VARKO_FIELD(vehicle_name),   VARKO_FIELD(user_name),
                      VARKO_FIELD(user_phone),   VARKO_FIELD(thumb),           VARKO_FIELD(thumb_generated),
                      VARKO_FIELD(last_message)};
  }
};

struct DirectChatsList {
  std::vector<DirectChat> chats;

  static constexpr auto Fields() {
    using Self = DirectChatsList;
    return std::tuple{VARKO_FIELD(chats)};
  }
};

struct DirectMessagesList {
  std::vector<DirectChatMessage> messages;

  static constexpr auto Fields() {
    using Self = DirectMessagesList;
    return std::tuple{VARKO_FIELD(messages)};
  }
};

}  // namespace DatabaseModel
