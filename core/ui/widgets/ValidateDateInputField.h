#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// A "dd/MM/yyyy" mask on a text input, checked character by character: separators come by
// themselves, a day above 31 or a month above 12 cannot be typed, a lone day or month digit
// followed by "/" gets its leading zero, and a complete date has its day brought within its
// month (31/02/2023 becomes 28/02/2023). A date of year 0000 is left as typed.
class ValidateDateInputField : public Component {
 public:
  static constexpr int LENGTH = 10;

  // The character to insert at `index` of `text` for the typed `c`, or 0 to refuse it; may
  // rewrite the field's text first.
  char32_t Validate(const std::string& text, int index, char32_t c);
  // Clamps the day of a complete date; the corrected text, or empty when nothing changes.
  static std::string ClampDay(const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(const std::string& text);
  bool _applyChanges = true;
  int _listener = 0;
};

}  // namespace varko
