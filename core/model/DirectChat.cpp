/*
 * Converts the raw texts of chat records on first request and keeps the result inside the record,
 * which is why these methods are not const.
 */
#include "core/model/DirectChat.h"

#include "core/model/MediaUrl.h"
#include "core/model/ServerDate.h"

namespace DatabaseModel {
namespace {

std::chrono::system_clock::time_point ConvertDate(const std::string& text,
                                                  std::optional<std::chrono::system_clock::time_point>& cache) {
  // A kept time wins even if the text has changed since.
  if (cache) return *cache;
  if (text.empty()) return std::chrono::system_clock::now();
  const auto parsed = ParseServerDate(text);
  if (!parsed) return std::chrono::system_clock::now();
  cache = parsed;
  return *parsed;
}

}  // namespace

std::chrono::system_clock::time_point DirectChatMessage::ConvertSendDate() { return ConvertDate(send_date, _sendDate); }

std::chrono::system_clock::time_point DirectChatMessage::ConvertReadDate() { return ConvertDate(read_date, _readDate); }

const std::string& DirectChat::GetThumb(std::string_view imageHost) {
  // The flag is serialised along with `thumb`, so a chat saved after conversion and loaded again
  // is not converted twice.
  if (!thumb_generated) {
    thumb = ConvertUrl(imageHost, "veiculos/" + std::to_string(vehicle_id), thumb, 128, 64);
    thumb_generated = true;
  }
  return thumb;
}

}  // namespace DatabaseModel
