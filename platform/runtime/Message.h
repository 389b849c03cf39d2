#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace varko {

// The argument kinds a message can carry; a handler answers one kind.
enum class MessageKind { None, Value, Text, Args };

using MessageArgs = std::vector<std::any>;

struct MessageHandler {
  std::string name;
  MessageKind kind = MessageKind::None;
  std::function<void(const std::any&)> call;
};

}  // namespace varko
