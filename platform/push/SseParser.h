#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform::push {

// One server-sent event: its id, its event name ("message" when none was given) and its data.
struct SseEvent {
  std::string id;
  std::string event = "message";
  std::string data;
};

// Reads a text/event-stream as it arrives, in pieces of any size. An event whose lines together
// pass `maxEventBytes` is skipped whole (reported as oversized), and so is one line longer than
// that, so a stream that never ends a line cannot grow the buffer without bound.
class SseParser {
 public:
  explicit SseParser(size_t maxEventBytes) : _max(maxEventBytes) {}

  std::function<void(const SseEvent&)> onEvent;
  // An event or line past the limit was skipped.
  std::function<void()> onOversized;

  void Feed(std::string_view bytes);
  // The id of the last event that carried one (sent back as Last-Event-ID on reconnect).
  const std::string& lastEventId() const { return _lastId; }
  // Forgets a half-read event (a new connection starts clean).
  void Reset();

 private:
  void Line(std::string_view line);
  void Dispatch();

  size_t _max;
  std::string _line;
  bool _skippingLine = false;
  bool _skippingEvent = false;
  bool _lastWasCr = false;
  SseEvent _current;
  bool _hasData = false;
  size_t _eventBytes = 0;
  std::string _lastId;
};

}  // namespace platform::push
