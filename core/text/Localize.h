#pragma once

#include <string>

#include "core/text/LocalizationManager.h"
#include "platform/runtime/Component.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// Shows a translation key's text on the label of its object and follows language changes.
class Localize : public Component {
 public:
  using UITextEvent = UiEvent<const std::string&>;

  std::string key;
  bool upperCase = false;
  UITextEvent onTextChanged;

  void Load(const SceneValues& values) override;
  // Shows the translation of `newKey`.
  void SetText(const std::string& newKey);
  // Shows `newText` as it is (upper-cased when asked) and keeps it as the key.
  void SetRawText(const std::string& newText);
  // The text the label holds now.
  std::string shownText() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);
  void Subscribe();

  LocalizationManager* _lm = nullptr;
  Handle<Component> _lmHandle;
  LocalizationManager::ObserverId _observer = 0;
};

}  // namespace varko
