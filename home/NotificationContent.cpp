/*
 * Turns a notification's JSON into the card's fields, giving nothing instead of a half-filled
 * card. Read takes the id, obtains the content object through GetContentJson or directly, and
 * checks the texts before copying them.
 */
#include "home/NotificationContent.h"

#include <charconv>
#include <climits>
#include <cmath>
#include "platform/runtime/BoundedJson.h"

namespace varko {

std::optional<int> NotificationContent::Int(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return std::nullopt;
  const auto& v = object[key];
  // Each form is range-checked before it is narrowed to int. 7, 7.0 and "7" all give 7, while 7.5
  // and 3000000000 give nothing.
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::trunc(d) != d || d < INT_MIN || d > INT_MAX) return std::nullopt;
    return static_cast<int>(d);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text must be the number: "12a" stops before the end and is refused, as is " 12".
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

std::string NotificationContent::String(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return "";
  return object[key].get<std::string>();
}

std::optional<nlohmann::json> NotificationContent::GetContentJson(const std::string& text) {
  auto parsed = ParseBoundedJson(text);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

std::optional<NotificationContent> NotificationContent::Read(const nlohmann::json& notification) {
  if (!notification.is_object()) return std::nullopt;
  NotificationContent card;
  card.id = Int(notification, "id").value_or(0);
  std::optional<nlohmann::json> content;
  // The content may arrive as JSON text or as an object already parsed.
  if (notification.contains("content") && notification["content"].is_string())
    content = GetContentJson(notification["content"].get<std::string>());
  else if (notification.contains("content") && notification["content"].is_object())
    content = notification["content"];
  if (!content) return std::nullopt;
  // Tested here because String returns "" for a missing text too; a text that is present but empty
  // is accepted.
  for (const char* key : {"title", "mainText", "confirmButtonText"})
    if (!content->contains(key) || !(*content)[key].is_string()) return std::nullopt;
  card.title = String(*content, "title");
  card.mainText = String(*content, "mainText");
  card.confirmButtonText = String(*content, "confirmButtonText");
  // Moved last, since the texts above are still read from it.
  card.content = std::move(*content);
  return card;
}

}  // namespace varko
