/*
 * Edits, checks and shows the text of an input field. The text is held twice, as UTF-8 in _text
 * and as code points in _chars, and the caret counts code points; an edit must keep the three in
 * step. Typed keys arrive in ProcessKeys and pass through Backspace and Insert, while text set by
 * code goes through SetTextWithoutNotify; RefreshDisplay then builds what the label shows. Focus
 * and selection drive each other: activating selects the object, and selecting it activates the
 * field.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/ui/LiveDecorationFilter.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace varko {

namespace {
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters outside ASCII are taken as letters: names carry accents.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
// Case changes cover ASCII letters alone, so an accented letter keeps the case it was typed in.
char32_t ToUpper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
char32_t ToLower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
// The at sign and the dot are missing here because Validate has rules of their own for them.
constexpr std::u32string_view EMAIL_SYMBOLS = U"!#$%&'*+-/=?^_`{|}~";
}  // namespace

void InputField::Load(const SceneValues& v) {
  Selectable::Load(v);
  SetContentType(ReadEnum(v, "contentType", _contentType,
                          {{"Standard", ContentType::Standard},
                           {"Autocorrected", ContentType::Autocorrected},
                           {"IntegerNumber", ContentType::IntegerNumber},
                           {"DecimalNumber", ContentType::DecimalNumber},
                           {"Alphanumeric", ContentType::Alphanumeric},
                           {"Name", ContentType::Name},
                           {"EmailAddress", ContentType::EmailAddress},
                           {"Password", ContentType::Password},
                           {"Pin", ContentType::Pin},
                           {"Custom", ContentType::Custom}}));
  lineType = ReadEnum(v, "lineType", lineType,
                      {{"SingleLine", LineType::SingleLine},
                       {"MultiLineSubmit", LineType::MultiLineSubmit},
                       {"MultiLineNewline", LineType::MultiLineNewline}});
  // Zero means no limit, and a negative value becomes zero.
  characterLimit = std::max(0, ReadInt(v, "characterLimit", characterLimit));
  readOnly = ReadBool(v, "readOnly", readOnly);
  _textPath = ReadString(v, "textComponent", _textPath);
  _placeholderPath = ReadString(v, "placeholderObject", _placeholderPath);
  if (v.contains("placeholder")) {
    // Remembers that the scene gave a text, even an empty one; without it Awake leaves the
    // placeholder's own text alone.
    _hasPlaceholderText = _hasPlaceholderText || v["placeholder"].is_string();
    _placeholderText = ReadString(v, "placeholder", _placeholderText);
  }
  // The text is stored unchecked here; Awake runs it through validation and fills _chars.
  _text = ReadString(v, "text", _text);
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
  LoadPersistentCalls(onEndEdit, *this, v, "onEndEdit");
  LoadPersistentCalls(onSubmit, *this, v, "onSubmit");
}

// Sets the rule for characters entered from now on; text already in the field is not checked
// again.
void InputField::SetContentType(ContentType t) {
  _contentType = t;
  switch (t) {
    case ContentType::IntegerNumber:
      characterValidation = CharacterValidation::Integer;
      break;
    case ContentType::DecimalNumber:
      characterValidation = CharacterValidation::Decimal;
      break;
    case ContentType::Alphanumeric:
      characterValidation = CharacterValidation::Alphanumeric;
      break;
    case ContentType::Name:
      characterValidation = CharacterValidation::Name;
      break;
    case ContentType::EmailAddress:
      characterValidation = CharacterValidation::EmailAddress;
      break;
    case ContentType::Pin:
      characterValidation = CharacterValidation::Digit;
      break;
    // A custom type keeps the validation that is already set.
    case ContentType::Custom:
      break;
    default:
      characterValidation = CharacterValidation::None;
      break;
  }
}

// Returns the text of the named child, adding the component, and the child too, where it is
// missing. A new child stretches over the field, 16 units narrower and 8 lower.
Text* InputField::EnsureLabel(const char* name, bool isPlaceholder) {
  Object* o = object().Find(name);
  if (o)
    if (auto* t = o->GetComponent<Text>()) return t;
  if (!o) {
    o = object().CreateChild(name);
    auto& rt = o->rect();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {-16, -8};
  }
  auto* t = o->AddComponent<Text>();
  t->alignment = TextAnchor::MiddleLeft;
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  if (isPlaceholder) {
    t->SetColor(*ParseHtmlColor("#9E9E9E"));
    t->fontStyle = FontStyle::Italic;
  }
  return t;
}

void InputField::Awake() {
  Selectable::Awake();
  Text* label = nullptr;
  if (Object* o = ResolveObjectPath(object(), _textPath)) label = o->GetComponent<Text>();
  // A label is created for this one name; with another path that leads nowhere the field has no
  // label and showing its text is skipped.
  if (!label && _textPath == "Text") label = EnsureLabel("Text", false);
  if (label) _label = label->handle();
  Text* ph = nullptr;
  if (Object* o = ResolveObjectPath(object(), _placeholderPath)) ph = o->GetComponent<Text>();
  if (!ph && _placeholderPath == "Placeholder") ph = EnsureLabel("Placeholder", true);
  if (ph) {
    _placeholder = ph->handle();
    if (_hasPlaceholderText) ph->SetText(_placeholderText);
  }
  // This comes last because it writes to the label found above. It notifies no listener.
  SetTextWithoutNotify(_text);
}

Text* InputField::textComponent() const { return dynamic_cast<Text*>(_label.Get()); }
Text* InputField::placeholder() const { return dynamic_cast<Text*>(_placeholder.Get()); }

void InputField::SetText(const std::string& text) {
  std::string before = _text;
  SetTextWithoutNotify(text);
  // The comparison follows validation: setting "1a2" on a digits-only field that holds "12"
  // changes nothing and sends nothing.
  if (_text != before) SendValueChanged();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  // Text set by code obeys the content type and the character limit, as typed text does.
  std::u32string out;
  for (char32_t c : Utf8::Decode(text)) {
    // Refused characters do not use up the limit: a digits-only field with limit 3 turns
    // "a1b2c3d4" into "123".
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    if (c == '\n' && lineType == LineType::SingleLine) continue;
    if (characterValidation != CharacterValidation::None) {
      // A character is checked against the text accepted so far, as if it were typed at the end.
      c = Validate(out, static_cast<int>(out.size()), c);
      if (!c) continue;
    }
    out.push_back(c);
  }
  _text = Utf8::Encode(out);
  _chars = std::move(out);
  _caret = static_cast<int>(_chars.size());
  RefreshDisplay();
}

void InputField::SetCaretPosition(int position) {
  _caret = std::clamp(position, 0, static_cast<int>(_chars.size()));
  RefreshDisplay();
}

// Returns the character to insert at `pos`, perhaps in another case, or 0 to refuse it. `t` is the
// text before the insertion.
char32_t InputField::Validate(const std::u32string& t, int pos, char32_t ch) const {
  // Positions outside the text read as 0, so the rules need no special case at either end.
  auto at = [&](int i) -> char32_t { return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : 0; };
  switch (characterValidation) {
    case CharacterValidation::None:
      return ch;
    case CharacterValidation::Digit:
      return IsDigit(ch) ? ch : 0;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      bool leadingDash = !t.empty() && t[0] == '-';
      // Nothing may be put in front of a minus sign.
      if (pos == 0 && leadingDash) return 0;
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0 && !leadingDash) return ch;
      // One separator is allowed in all, a dot or a comma: "1.5" takes neither again.
      if (characterValidation == CharacterValidation::Decimal && (ch == '.' || ch == ',') &&
          t.find(U'.') == std::u32string::npos && t.find(U',') == std::u32string::npos)
        return ch;
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case CharacterValidation::Name: {
      char32_t prev = at(pos - 1), next = at(pos);
      if (IsLetter(ch)) {
        // Words start with a capital and go on in lower case, so "aNN lee" becomes "Ann Lee".
        // After an apostrophe the case is kept, as in "O'Brien".
        if (IsLower(ch) && (pos == 0 || prev == ' ')) return ToUpper(ch);
        if (IsUpper(ch) && pos > 0 && prev != ' ' && prev != '\'') return ToLower(ch);
        return ch;
      }
      if (ch == '\'') {
        // A name holds at most one apostrophe, not at its start and not next to a space.
        if (pos > 0 && prev != ' ' && prev != '\'' && next != ' ' && next != '\'' && t.find(U'\'') == std::u32string::npos)
          return ch;
        return 0;
      }
      // A space may end the text, since `next` is 0 there; otherwise the next word could not be
      // typed.
      if (ch == ' ') return pos > 0 && prev != ' ' && prev != '\'' && next != ' ' && next != '\'' ? ch : 0;
      return 0;
    }
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
      if (ch == '@') return t.find(U'@') == std::u32string::npos ? ch : 0;
      if (EMAIL_SYMBOLS.find(ch) != std::u32string_view::npos) return ch;
      // Two dots may not stand side by side: "a..b" loses the second.
      if (ch == '.') return at(pos - 1) != '.' && at(pos) != '.' ? ch : 0;
      return 0;
    }
  }
  return 0;
}

// Inserts at the caret and returns whether the text changed; telling the listeners is left to the
// caller.
bool InputField::Insert(char32_t ch) {
  _caret = std::clamp(_caret, 0, static_cast<int>(_chars.size()));
  if (characterLimit > 0 && static_cast<int>(_chars.size()) >= characterLimit) return false;
  char32_t c = Validate(_chars, _caret, ch);
  if (!c) return false;
  bool rewritten = false;
  if (onValidateInput) {
    std::string before = _text;
    c = onValidateInput(_text, _caret, c);
    // The callback may replace the field's text while it runs. The caret then goes to the end, and
    // the change is reported even when the character itself is refused.
    if (_text != before) {
      rewritten = true;
      _caret = static_cast<int>(_chars.size());
    }
    if (!c) return rewritten;
    // The limit is checked again because the callback may have made the text longer.
    if (characterLimit > 0 && static_cast<int>(_chars.size()) >= characterLimit) return rewritten;
  }
  // At the end of the text the UTF-8 form is simply extended. Elsewhere it is encoded anew,
  // because the caret counts code points and not bytes.
  if (_caret == static_cast<int>(_chars.size())) {
    _chars.push_back(c);
    Utf8::Append(_text, c);
  } else {
    _chars.insert(_chars.begin() + _caret, c);
    _text = Utf8::Encode(_chars);
  }
  ++_caret;
  return true;
}

void InputField::Backspace() {
  _caret = std::clamp(_caret, 0, static_cast<int>(_chars.size()));
  if (_caret == 0) return;
  // At the end, one code point is cut from the UTF-8 bytes directly: the loop drops the
  // continuation bytes, then one more pop drops the lead byte. For "é" (C3 A9) the loop takes A9
  // and the pop takes C3.
  if (_caret == static_cast<int>(_chars.size())) {
    _chars.pop_back();
    while (!_text.empty() && (static_cast<unsigned char>(_text.back()) & 0xC0) == 0x80) _text.pop_back();
    if (!_text.empty()) _text.pop_back();
  } else {
    _chars.erase(_chars.begin() + (_caret - 1));
    _text = Utf8::Encode(_chars);
  }
  --_caret;
  SendValueChanged();
}

void InputField::ProcessKeys(const std::string& typed, int backspaces, bool enter) {
  if (!_focused || readOnly) return;
  // Backspaces are applied before the typed text, so they delete what was there earlier and not
  // what arrives with them.
  for (int i = 0; i < backspaces; ++i) Backspace();
  bool submitted = false;
  for (char32_t c : Utf8::Decode(typed)) {
    if (c == '\r' || c == '\n') {
      if (lineType == LineType::MultiLineNewline) {
        if (Insert('\n')) SendValueChanged();
      } else {
        // Submitting waits until the whole batch is in: "ab\ncd" in a single-line field adds
        // "abcd" and submits once.
        submitted = true;
      }
      continue;
    }
    // Other control characters, tab among them, are dropped.
    if (c < 0x20 || c == 0x7F) continue;
    if (Insert(c)) SendValueChanged();
  }
  RefreshDisplay();
  if (enter) {
    if (lineType == LineType::MultiLineNewline) {
      if (Insert('\n')) SendValueChanged();
      RefreshDisplay();
    } else {
      submitted = true;
    }
  }
  if (submitted) {
    // Submit listeners run while the field still has its focus, so onSubmit comes before
    // onEndEdit.
    onSubmit.Invoke(_text);
    auto& es = UiSystem::Of(runtime()).eventSystem();
    // Clearing the selection takes the focus away through OnDeselect; a focused field that is not
    // selected has to be deactivated directly.
    if (es.currentSelectedGameObject() == gameObject()) es.SetSelectedGameObject(nullptr);
    else DeactivateInputField();
  }
}

void InputField::ActivateInputField() {
  if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
  // The flag is set before the object is selected, because OnSelect calls this method again;
  // without it the nested call would repeat the whole setup.
  _focused = true;
  // The blink is timed from here, so the caret is visible right after the field gets its focus.
  _focusTime = runtime().time().unscaledTime();
  _caret = static_cast<int>(_chars.size());
  auto& ui = UiSystem::Of(runtime());
  if (ui.eventSystem().currentSelectedGameObject() != gameObject()) ui.eventSystem().SetSelectedGameObject(gameObject());
  ui.keyboard().Show();
  RefreshDisplay();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Clearing the flag first makes a second call return early, so one loss of focus reports one end
  // of editing.
  _focused = false;
  if (_filter) {
    std::string processed;
    if (_filter->UpdateFilter(processed, true)) {
      _display = processed;
      if (Text* l = textComponent()) l->SetPlainText(processed);
    }
  }
  // The keyboard is hidden before the listeners run, so one that activates another field can show
  // it again and it stays.
  UiSystem::Of(runtime()).keyboard().Hide();
  onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (!e.primaryButton || !IsInteractable()) return;
  // A field that lost its focus but stayed selected gets it back here, since selecting it again
  // would not call OnSelect.
  if (!_focused) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  Selectable::OnDeselect(e);
  DeactivateInputField();
}

void InputField::OnDisable() {
  // A field disabled while being edited still reports the end of editing.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (_focused) {
    // The caret blinks: the next frame is due when it turns on or off.
    const double half = 0.5 / CARET_BLINK_RATE;
    // At a rate of 1, half a period is 0.5 seconds; 0.7 seconds after focus the remainder is 0.2,
    // so the next frame is asked for in 0.3.
    runtime().RequestFrame(half - std::fmod(runtime().time().unscaledTime() - _focusTime, half));
  }
  if (!_filter) return;
  std::string processed;
  // The filter may change what is shown without a key press, so it is asked on each update and the
  // label follows when it returns true.
  if (_filter->UpdateFilter(processed, false)) {
    _display = processed;
    _displayCaret = _filter->DetermineProcessedCaret(_text, _caret, processed);
    if (Text* l = textComponent()) l->SetPlainText(processed);
  }
}

void InputField::SetLiveDecorationFilter(LiveDecorationFilter* filter) {
  // The field keeps the bare pointer, so the filter must live as long as it is set here. Null
  // brings back the plain or masked text.
  _filter = filter;
  RefreshDisplay();
}

bool InputField::caretVisible() const {
  if (!_focused) return false;
  double period = 1.0 / CARET_BLINK_RATE;
  double t = std::fmod(runtime().time().unscaledTime() - _focusTime, period);
  // The caret shows in the first half of each period: at a rate of 1 it is on at 0.3 seconds after
  // focus and off at 0.7.
  return t < period / 2;
}

void InputField::RefreshDisplay() {
  // A filter takes precedence over the password mask, so with one set the shown text is whatever
  // the filter returns.
  if (_filter) {
    _display = _filter->ProcessText(_text, _caret);
    _displayCaret = _filter->DetermineProcessedCaret(_text, _caret, _display);
  } else if (isPassword()) {
    std::string mask;
    // The mask has one sign per code point, not per byte, so the caret position fits it unchanged.
    for (size_t i = 0; i < _chars.size(); ++i) Utf8::Append(mask, asteriskChar);
    _display = std::move(mask);
    _displayCaret = _caret;
  } else {
    _display = _text;
    _displayCaret = _caret;
  }
  // Before the field belongs to an object there is no label to write to; the strings above are
  // ready for later.
  if (!gameObject()) return;
  if (Text* l = textComponent()) l->SetPlainText(_display);
  // The placeholder follows the text itself, not the displayed form.
  if (Text* p = placeholder()) p->SetEnabled(_text.empty());
}

}  // namespace varko
