#pragma once

#include <string>

namespace varko {

// Decorates what a text input shows while the user types (thousands separators, a currency
// sign) without changing the typed text; maps the caret between the two.
class LiveDecorationFilter {
 public:
  virtual ~LiveDecorationFilter() = default;
  virtual std::string ProcessText(const std::string& text, int caretPosition) = 0;
  virtual int DetermineProcessedCaret(const std::string& text, int caretPosition, const std::string& processedText) = 0;
  virtual int DetermineCaret(const std::string& text, const std::string& processedText, int processedCaretPosition) = 0;
  // Asked every frame; true when the filter supplies a new decorated text. `lastUpdate` is set
  // when editing ends.
  virtual bool UpdateFilter(std::string& processedText, bool lastUpdate = false) = 0;
};

}  // namespace varko
