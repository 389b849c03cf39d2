#include "core/text/Localize.h"

#include <unicode/unistr.h>

#include "core/app/AppManager.h"
#include "core/text/TextConverter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace varko {

void Localize::Load(const SceneValues& values) {
  key = ReadString(values, "key", key);
  upperCase = ReadBool(values, "upperCase", upperCase);
}

void Localize::Awake() {
  if (!key.empty()) SetText(key);
}

void Localize::OnDestroy() {
  if (auto* lm = static_cast<LocalizationManager*>(_lmHandle.Get()); lm && _observer) lm->RemoveLanguageObserver(_observer);
}

void Localize::Subscribe() {
  if (_lmHandle) return;
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return;
  _lm = app->GetLocalizationManager();
  _lmHandle = _lm->handle();
  auto self = handleAs<Localize>();
  _observer = _lm->AddLanguageObserver([self](LocalizationManager::AppLanguage) {
    if (Localize* l = self.Get()) l->SetText(l->key);
  });
}

void Localize::SetText(const std::string& newKey) {
  Subscribe();
  key = newKey;
  auto* lm = static_cast<LocalizationManager*>(_lmHandle.Get());
  Show(lm ? lm->GetValue(key) : key);
}

void Localize::SetRawText(const std::string& newText) {
  Subscribe();
  key = newText;
  Show(newText);
}

void Localize::Show(const std::string& text) {
  std::string shown = upperCase ? TextConverter::ToUpper(text) : text;
  if (auto* label = GetComponent<Text>()) {
    label->SetText(shown);
  } else if (auto* input = GetComponent<InputField>(); input && input->placeholder()) {
    input->placeholder()->SetText(shown);
  }
  onTextChanged.Invoke(shownText());
}

std::string Localize::shownText() const {
  if (auto* label = GetComponent<Text>()) return label->text();
  if (auto* input = GetComponent<InputField>(); input && input->placeholder()) return input->placeholder()->text();
  return {};
}

}  // namespace varko
