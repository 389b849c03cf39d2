#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// An "HH:mm" mask on a text input, checked character by character: the ":" comes by itself,
// hours above 23 and minutes above 59 cannot be typed, a lone hour digit followed by ":" gets
// its leading zero.
class ValidateTimeInputField : public Component {
 public:
  static constexpr int LENGTH = 5;

  char32_t Validate(const std::string& text, int index, char32_t c);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace varko
