#include "accounts/screens/AccountScreenParts.h"

#include <unicode/unistr.h>

#include "accounts/AccountManager.h"
#include "accounts/AccountValidation.h"
#include "core/app/AppContext.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/InterfaceManager.h"
#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/ViewBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace varko {

void FormError::Bind(ViewBase& view, const std::string& path) {
  if (Object* o = view.FindChildObject(path)) _label = o->handle();
}

void FormError::Show(const std::string& text) {
  Object* o = _label.Get();
  if (!o) return;
  o->SetActive(true);
  if (auto* label = o->GetComponent<Text>()) {
    label->SetPlainText(text);
    label->CrossFadeAlpha(1, 0, true);
    label->CrossFadeAlpha(0, FADE_SECONDS, true);
  }
}

void FormError::Clear() {
  if (Object* o = _label.Get())
    if (auto* label = o->GetComponent<Text>()) label->SetPlainText("");
}

void FormError::Hide() {
  if (Object* o = _label.Get()) o->SetActive(false);
}

std::string FormError::text() const {
  Object* o = _label.Get();
  auto* label = o ? o->GetComponent<Text>() : nullptr;
  return label ? label->plainText() : std::string();
}

void PasswordToggle::Bind(ViewBase& view, const std::string& fieldPath) {
  if (Object* f = view.FindChildObject(fieldPath)) _field = f->handle();
  if (Object* c = view.FindChildObject(fieldPath + "/TogglePassword/CheckIcon")) _check = c->handle();
  if (Object* u = view.FindChildObject(fieldPath + "/TogglePassword/UncheckIcon")) _uncheck = u->handle();
  if (auto* button = view.FindChild<Button>(fieldPath + "/TogglePassword"))
    button->onClick.AddListener([this] { SetShown(!_shown); });
  InputField* input = field();
  _shown = input && !input->isPassword();
  ShowIcons();
}

InputField* PasswordToggle::field() const {
  Object* o = _field.Get();
  return o ? o->GetComponent<InputField>() : nullptr;
}

void PasswordToggle::SetShown(bool shown) {
  _shown = shown;
  if (InputField* input = field()) {
    input->SetContentType(shown ? InputField::ContentType::Standard : InputField::ContentType::Password);
    // The label is drawn again, masked or in the clear.
    const int caret = input->caretPosition();
    input->SetTextWithoutNotify(input->text());
    input->SetCaretPosition(caret);
  }
  ShowIcons();
}

void PasswordToggle::ShowIcons() {
  if (Object* c = _check.Get()) c->SetActive(!_shown);
  if (Object* u = _uncheck.Get()) u->SetActive(_shown);
}

namespace account_screens {

AccountManager* Accounts(const ViewBase& view) {
  AppManager* app = view.app();
  return app ? app->Manager<AccountManager>() : nullptr;
}

AccountManager* Accounts(const ControllerBase& controller) {
  AppManager* app = controller.app();
  return app ? app->Manager<AccountManager>() : nullptr;
}

void OpenScreen(InterfaceManager* navigator, const std::string& name) {
  if (navigator) navigator->SetInterface(name, false, true);
}

void RestoreCanvas(Runtime& runtime) {
  if (auto& restore = AppContext::Of(runtime).restoreStandardCanvas) restore();
}

std::string Translate(Runtime& runtime, std::string_view key) {
  AppManager* app = AppManager::GetInstance(runtime);
  LocalizationManager* lm = app ? app->GetLocalizationManager() : nullptr;
  return lm ? lm->GetValue(key) : std::string(key);
}

bool CheckEmailField(Runtime& runtime, const std::string& email, std::string& error) {
  if (email.empty()) error = Translate(runtime, "field-email-empty");
  else if (!AccountValidation::IsValidEmail(email)) error = Translate(runtime, "field-email-invalid");
  else error.clear();
  return error.empty();
}

Task ResendCountdown(int& left, int from, std::function<void()> tick) {
  left = from;
  while (left > 0) {
    co_await WaitForSecondsRealtime(1);
    --left;
    if (tick) tick();
  }
}

std::string TextOf(const InputField* field) { return field ? field->text() : std::string(); }

void Empty(InputField* field) {
  if (field) field->SetTextWithoutNotify("");
}

void SetLabel(Text* label, const std::string& text) {
  if (label) label->SetPlainText(text);
}

std::string LocalPhone(const std::string& phone, const std::string& callingCode) {
  const std::string prefix = "+" + callingCode;
  if (phone.starts_with(prefix)) return phone.substr(prefix.size());
  return phone;
}

std::string Upper(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
  return out;
}

std::string Format(std::string pattern, const std::string& value) {
  for (std::size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + value.size()))
    pattern.replace(at, 3, value);
  return pattern;
}

}  // namespace account_screens
}  // namespace varko
