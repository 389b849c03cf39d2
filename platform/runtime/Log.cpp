/*
 * Serialises log lines under one mutex and passes each to the installed sink, or to stderr when
 * there is none.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <mutex>

namespace varko {

namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    // The sink runs with the non-recursive mutex held, so it must not log or call SetSink itself.
    CurrentSink()(level, line);
    return;
  }
  const char* tag = level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I";
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

}  // namespace varko
