/*
 * Rewrites the field's text on each change, inserting or removing slashes. It tells typing from
 * deleting by comparing the new character count with the one stored after the previous change.
 */
#include "core/ui/widgets/AdvancedInputDateFormat.h"

#include "platform/ui/InputField.h"
#include "platform/ui/Utf8.h"

namespace varko {

void AdvancedInputDateFormat::Awake() {
  auto* field = GetComponent<InputField>();
  if (!field) return;
  auto h = handleAs<AdvancedInputDateFormat>();
  _listener = field->onValueChanged.AddListener([h](const std::string& text) {
    if (auto* self = h.Get()) self->OnTextChanged(text);
  });
  lastCharCount = static_cast<int>(Utf8::Length(field->text()));
}

void AdvancedInputDateFormat::OnDestroy() {
  if (auto* field = GetComponent<InputField>()) field->onValueChanged.RemoveListener(_listener);
}

void AdvancedInputDateFormat::OnTextChanged(const std::string& text) {
  auto chars = Utf8::Decode(text);
  currentCharCount = static_cast<int>(chars.size());
  // Typing "12" makes "12/" and stores 3. Deleting the slash leaves 2 characters, fewer than 3, so
  // the "2" goes too and "1" remains.
  if (currentCharCount > lastCharCount && (currentCharCount == 2 || currentCharCount == 5)) {
    chars.push_back(U'/');
  } else if (currentCharCount < lastCharCount && (currentCharCount == 2 || currentCharCount == 5)) {
    chars.pop_back();
  }
  date = Utf8::Encode(chars);
  lastCharCount = static_cast<int>(chars.size());
  if (auto* field = GetComponent<InputField>()) {
    // A notifying write would call this handler again from within itself.
    field->SetTextWithoutNotify(date);
    field->SetCaretPosition(lastCharCount);
  }
}

}  // namespace varko
