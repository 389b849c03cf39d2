#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Task.h"
#include "platform/ui/Button.h"

namespace varko {

class AccountManager;
class ControllerBase;
class InterfaceManager;
class Runtime;
class InputField;
class Text;
class ViewBase;

// The error label under an account form: shown with its text at full opacity and faded to
// transparent over 5 s of real time, whatever the application's time scale.
class FormError {
 public:
  static constexpr float FADE_SECONDS = 5;

  void Bind(ViewBase& view, const std::string& path);
  void Show(const std::string& text);
  // Empties the text (the label stays where it is).
  void Clear();
  // Takes the label off the screen.
  void Hide();
  std::string text() const;

 private:
  Handle<Object> _label;
};

// A password field's eye button ("TogglePassword" below the field): it flips the field between
// masked and shown; its child "CheckIcon" shows while the password is masked and "UncheckIcon"
// while it is shown.
class PasswordToggle {
 public:
  void Bind(ViewBase& view, const std::string& fieldPath);
  void SetShown(bool shown);
  bool shown() const { return _shown; }
  InputField* field() const;

 private:
  void ShowIcons();
  Handle<Object> _field, _check, _uncheck;
  bool _shown = false;
};

namespace account_screens {

// The account manager of the view's (or controller's) application object, or nothing.
AccountManager* Accounts(const ViewBase& view);
AccountManager* Accounts(const ControllerBase& controller);
// Opens the screen, recording it in the history; nothing without a navigator.
void OpenScreen(InterfaceManager* navigator, const std::string& name);
// The standard layout of the current screen's canvas, put back when a detour ends elsewhere.
void RestoreCanvas(Runtime& runtime);
// The input's text, or "" without an input.
std::string TextOf(const InputField* field);
void Empty(InputField* field);
// Sets a label's text as given, with no markup read (user data).
void SetLabel(Text* label, const std::string& text);
// A phone as the screens show it: without the leading "+" and calling code.
std::string LocalPhone(const std::string& phone, const std::string& callingCode);
// The text of a translation key in the language in use.
std::string Translate(Runtime& runtime, std::string_view key);

// Hooks the button at `path` below the view to one of the view's methods; nothing happens when
// the view is gone.
template <class V>
void OnClick(V& view, const std::string& path, void (V::*action)()) {
  if (auto* button = view.template FindChild<Button>(path))
    button->onClick.AddListener([self = view.template handleAs<V>(), action] {
      if (V* v = self.Get()) (v->*action)();
    });
}

// The address check of the password screens: false, with the text to show, for an empty text or
// one that is no address.
bool CheckEmailField(Runtime& runtime, const std::string& email, std::string& error);

// A resend countdown from `from` seconds: sets `left` to it, then takes 1 from `left` after each
// second of real time (whatever the time scale) and calls `tick`, until `left` is 0. A screen's
// tasks end when it closes; its countdown goes on from `left` when it opens again.
Task ResendCountdown(int& left, int from, std::function<void()> tick);

// Upper case of a UTF-8 text, accented letters included.
std::string Upper(const std::string& text);
// `pattern` with "{0}" replaced by `value`.
std::string Format(std::string pattern, const std::string& value);

}  // namespace account_screens
}  // namespace varko
