/*
 * Splits a byte stream into lines and gathers their fields into events. Feed finds the line ends,
 * Line reads one field, and an empty line makes Dispatch hand over the event. All state lives in
 * members, so input may be cut anywhere.
 */
#include "platform/push/SseParser.h"

namespace platform::push {

void SseParser::Reset() {
  _line.clear();
  _skippingLine = false;
  _skippingEvent = false;
  _lastWasCr = false;
  _current = {};
  _hasData = false;
  _eventBytes = 0;
}

void SseParser::Feed(std::string_view bytes) {
  for (char c : bytes) {
    // CR LF is one line end, even when split between two calls; counting it twice would dispatch
    // early.
    if (c == '\n' && _lastWasCr) {
      _lastWasCr = false;
      continue;
    }
    _lastWasCr = c == '\r';
    if (c == '\r' || c == '\n') {
      if (_skippingLine) {
        // The buffer is empty here, and passing it to Line would look like the end of the event.
        _skippingLine = false;
      } else {
        Line(_line);
      }
      _line.clear();
      continue;
    }
    if (_skippingLine) continue;
    if (_line.size() >= _max) {
      // A line past the limit: the event it belongs to is lost.
      _line.clear();
      _skippingLine = true;
      if (!_skippingEvent && onOversized) onOversized();
      _skippingEvent = true;
      continue;
    }
    _line.push_back(c);
  }
}

void SseParser::Line(std::string_view line) {
  if (line.empty()) return Dispatch();
  if (line.front() == ':') return;  // a comment (the server's keep-alive)
  if (_skippingEvent) return;
  std::string_view field = line, value;
  if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    field = line.substr(0, colon);
    value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  }
  _eventBytes += line.size();
  if (_eventBytes > _max) {
    _skippingEvent = true;
    if (onOversized) onOversized();
    return;
  }
  if (field == "data") {
    // Lines "data: a" and "data: b" give "a", a newline, "b".
    if (_hasData) _current.data.push_back('\n');
    _current.data.append(value);
    _hasData = true;
  } else if (field == "event") {
    _current.event = std::string(value);
  } else if (field == "id") {
    if (value.find('\0') == std::string_view::npos) _current.id = std::string(value);
  }
}

void SseParser::Dispatch() {
  const bool skipped = _skippingEvent;
  SseEvent event = std::move(_current);
  const bool hasData = _hasData;
  _current = {};
  _hasData = false;
  _eventBytes = 0;
  _skippingEvent = false;
  if (skipped) return;
  // Remembered even without data; a skipped event does not get this far.
  if (!event.id.empty()) _lastId = event.id;
  if (!hasData) return;
  if (onEvent) onEvent(event);
}

}  // namespace platform::push
