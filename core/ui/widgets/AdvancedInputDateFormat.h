#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// A day/month/year mask on a text input: a "/" follows the day and the month as they are
// typed, and deleting back over a "/" takes the digit before it too.
class AdvancedInputDateFormat : public Component {
 public:
  int lastCharCount = 0;
  int currentCharCount = 0;
  std::string date;

  void OnTextChanged(const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
};

}  // namespace varko
