/*
 * Filters what is typed into a text input, position by position, so that it can only grow into a
 * 24-hour time. Awake hangs Validate on the field through a handle, and OnDestroy takes it off.
 */
#include "core/ui/widgets/ValidateTimeInputField.h"

#include "platform/ui/InputField.h"

namespace varko {

void ValidateTimeInputField::Awake() {
  auto* field = GetComponent<InputField>();
  if (!field) return;
  auto h = handleAs<ValidateTimeInputField>();
  field->onValidateInput = [h](const std::string& text, int index, char32_t c) -> char32_t {
    auto* self = h.Get();
    return self ? self->Validate(text, index, c) : c;
  };
}

void ValidateTimeInputField::OnDestroy() {
  if (auto* field = GetComponent<InputField>()) field->onValidateInput = nullptr;
}

char32_t ValidateTimeInputField::Validate(const std::string& t, int i, char32_t c) {
  if (i >= LENGTH) return 0;
  if (i == 1 && c == ':') {
    if (t.empty() || t[0] < '0' || t[0] > '9') return 0;
    if (auto* field = GetComponent<InputField>()) field->SetTextWithoutNotify("0" + t);
    return ':';
  }
  if (i == 2) return ':';
  if (c < '0' || c > '9') return 0;
  if (i == 1) {
    char b = t.empty() ? '0' : t[0];
    // After "2", "3" passes and "4" does not. After "3" to "9" no digit passes, so such an hour
    // goes on only with ":", as in "7:" becoming "07:".
    if (b > '2' || (b == '2' && c > '3')) return 0;
  }
  if (i == 3 && c > '5') return 0;
  return c;
}

}  // namespace varko
