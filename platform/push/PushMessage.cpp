/*
 * Turns the JSON text of one stream event into a PushMessage, field by field, leaving defaults
 * where a field is missing or has the wrong type.
 */
#include "platform/push/PushMessage.h"

#include "platform/runtime/BoundedJson.h"

namespace platform::push {

std::optional<PushMessage> ReadPushEvent(std::string_view json) {
  const nlohmann::json parsed = varko::ParseBoundedJson(json);
  if (!parsed.is_object()) return std::nullopt;
  PushMessage message;
  if (auto id = parsed.find("message_id"); id != parsed.end() && id->is_string()) message.messageId = *id;
  if (auto data = parsed.find("data"); data != parsed.end()) {
    // The exception to that leniency: data that is present but not an object rejects the whole
    // event.
    if (!data->is_object()) return std::nullopt;
    for (const auto& [key, value] : data->items())
      if (value.is_string()) message.data[key] = value.get<std::string>();
  }
  if (auto note = parsed.find("notification"); note != parsed.end() && note->is_object()) {
    // An empty notification object still counts as a notification, with empty title and body.
    message.hasNotification = true;
    if (auto t = note->find("title"); t != note->end() && t->is_string()) message.title = *t;
    if (auto b = note->find("body"); b != note->end() && b->is_string()) message.body = *b;
  }
  if (auto opened = parsed.find("opened"); opened != parsed.end() && opened->is_boolean()) message.tapped = *opened;
  return message;
}

}  // namespace platform::push
