#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace varko {

// The home card's reading of an in-app notification: its id and the JSON object held as text in
// its "content", with the three texts the card needs.
struct NotificationContent {
  int id = 0;
  nlohmann::json content;
  std::string title, mainText, confirmButtonText;

  // Nothing when "content" is not a JSON object text or lacks one of the three texts.
  static std::optional<NotificationContent> Read(const nlohmann::json& notification);
  // An integer given as a number or as a numeric text; nothing otherwise.
  static std::optional<int> Int(const nlohmann::json& object, const char* key);
  // A text value; "" when missing or not a text.
  static std::string String(const nlohmann::json& object, const char* key);
  // The content text read as a JSON object, or nothing.
  static std::optional<nlohmann::json> GetContentJson(const std::string& text);
};

}  // namespace varko
