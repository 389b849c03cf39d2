#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varko {

enum class LogLevel { Info, Warning, Error };

// The platform log. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);
  // Returns the previous sink so scoped captures can restore it.
  static Sink SetSink(Sink sink);
};

}  // namespace varko
