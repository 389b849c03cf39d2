#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::push {

// One push message as the push client hands it over: the data pairs (texts only), whether the user
// opened it by tapping its notification, and its visible notification when it carries one.
struct PushMessage {
  std::map<std::string, std::string> data;
  bool tapped = false;
  std::string messageId;
  std::string title;
  std::string body;
  bool hasNotification = false;
};

// Reads the JSON of one stream event: {"message_id", "data": {key: text}, "notification":
// {"title", "body"}, "opened"}. Data values that are not texts are left out (their keys then read
// as missing). Nothing for a text that is not such an object.
std::optional<PushMessage> ReadPushEvent(std::string_view json);

}  // namespace platform::push
