#pragma once

#include <functional>
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class LiveDecorationFilter;
class Text;

// A text input for a phone screen. A tap focuses it and raises the on-screen keyboard; typed
// text goes in at the caret, checked by the content type, the character limit and the
// `onValidateInput` hook (which may rewrite the text and returns the character to insert, or 0
// to refuse it). A password shows one mask character per character; a live decoration filter
// changes what is shown but not the text. The label and placeholder are the children "Text" and
// "Placeholder" (made when the scene has none).
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
  enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress, Digit };
  static constexpr float CARET_BLINK_RATE = 0.85f;  // blinks per second

  void Load(const SceneValues& v) override;

  const std::string& text() const { return _text; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  ContentType contentType() const { return _contentType; }
  void SetContentType(ContentType t);
  CharacterValidation characterValidation = CharacterValidation::None;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // 0: no limit
  bool readOnly = false;
  char32_t asteriskChar = U'*';
  bool isPassword() const { return _contentType == ContentType::Password || _contentType == ContentType::Pin; }

  int caretPosition() const { return _caret; }
  void SetCaretPosition(int position);
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  Text* textComponent() const;
  Text* placeholder() const;
  // What the label shows: the masked, decorated or plain text.
  const std::string& displayText() const { return _display; }
  int displayCaretPosition() const { return _displayCaret; }
  bool caretVisible() const;

  void SetLiveDecorationFilter(LiveDecorationFilter* filter);
  LiveDecorationFilter* liveDecorationFilter() const { return _filter; }

  std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)> onValidateInput;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  UiEvent<std::string> onSubmit;

  // Keyboard input of one frame, for the focused field: backspaces, then the text, then enter.
  void ProcessKeys(const std::string& typed, int backspaces, bool enter);

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;
  bool Insert(char32_t ch);
  void Backspace();
  void SendValueChanged() { onValueChanged.Invoke(_text); }
  void RefreshDisplay();
  Text* EnsureLabel(const char* name, bool isPlaceholder);

  std::string _text;
  std::u32string _chars;  // _text as code points; _text is always valid UTF-8
  int _caret = 0;
  bool _focused = false;
  double _focusTime = 0;
  ContentType _contentType = ContentType::Standard;
  std::string _placeholderText;
  bool _hasPlaceholderText = false;
  std::string _textPath = "Text", _placeholderPath = "Placeholder";
  Handle<Component> _label, _placeholder;
  LiveDecorationFilter* _filter = nullptr;
  std::string _display;
  int _displayCaret = 0;
};

}  // namespace varko
