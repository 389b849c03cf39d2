/*
 * Builds the navigator's modal feedback: pop-ups made from templates as children of the current
 * screen's root, and the loading overlay, which is an ordinary entry of interfaceObjects. Confirm
 * and connection-error windows go straight to MakePopUp, while warning and progress pop-ups go
 * through FetchReusable, so that a repeated call changes the one already there. Look-ups go by a
 * word in the child's name and reach only the current screen, so a pop-up left under another
 * screen is not seen. Button listeners hold handles and not pointers, because the navigator or the
 * pop-up may be gone when the click comes.
 */
#include <algorithm>

#include "core/text/Localize.h"
#include "core/ui/InterfaceManager.h"
#include "core/ui/TransformExtensions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"

namespace varko {

namespace {
// Template names for runtime().LoadTemplate. An object made from one must carry the matching word,
// such as "WarningPopUp", in its name for FindPopUp to find it again.
const char* const CONFIRM = "UI/ConfirmPopUp";
const char* const WARNING = "UI/WarningPopUp";
const char* const CONNECTION = "UI/ConnectionErrorWindow";
const char* const PROGRESS = "UI/ProgressPopUp";

// Adds a Localize when the object has none, so null comes back only for a null root or a path that
// leads nowhere.
Localize* LocalizeAt(Object* root, const std::string& path) {
  Object* o = root ? root->Find(path) : nullptr;
  if (!o) return nullptr;
  if (auto* l = o->GetComponent<Localize>()) return l;
  return o->AddComponent<Localize>();
}

Button* ButtonAt(Object* root, const std::string& path) {
  Object* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<Button>() : nullptr;
}
}  // namespace

// The flag is set before the loop, so a missing template is logged once and not on later calls.
// MakePopUp asks for its template itself and does not depend on this having run.
void InterfaceManager::LoadPopUpTemplates() {
  if (_templatesLoaded) return;
  _templatesLoaded = true;
  for (const char* t : {CONFIRM, WARNING, CONNECTION, PROGRESS})
    if (!runtime().LoadTemplate(t)) Log::Error(std::string("pop-up template missing: ") + t);
}

Object* InterfaceManager::CurrentRoot() const { return _hasCurrent ? _currentInterface.main.Get() : nullptr; }

// The children come sorted by name and the loop does not stop at a match, so with several matches
// the last name in that order wins. With no screen shown the root is null, GetChilds gives nullopt
// and the answer is null.
Object* InterfaceManager::FindPopUp(const std::string& word) const {
  Object* root = CurrentRoot();
  auto children = TransformExtensions::GetChilds(root, true);
  if (!children) return nullptr;
  Object* found = nullptr;
  for (Object* c : *children)
    if (c->name().find(word) != std::string::npos) found = c;
  return found;
}

Object* InterfaceManager::MakePopUp(const std::string& templateName) {
  Object* root = CurrentRoot();
  if (!root) {
    Log::Error("pop-up " + templateName + " asked for with no screen shown");
    return nullptr;
  }
  const nlohmann::json* tpl = runtime().LoadTemplate(templateName);
  if (!tpl) return nullptr;
  return runtime().Instantiate(*tpl, root);
}

// The remembered pop-up counts only while it hangs under the current root. After a screen change
// the new screen is searched by name, and a fresh pop-up is made only when that finds nothing. The
// handle is then overwritten, or emptied if the making failed.
Object* InterfaceManager::FetchReusable(Handle<Object>& remembered, const std::string& word,
                                        const std::string& templateName) {
  if (Object* o = remembered.Get(); o && o->parent() == CurrentRoot()) return o;
  Object* o = FindPopUp(word);
  if (!o) o = MakePopUp(templateName);
  remembered = o ? o->handle() : Handle<Object>();
  return o;
}

void InterfaceManager::DestroyPopUp(Object* popUp) {
  if (!popUp) return;
  // Out of every look-up at once, although the object itself ends with the frame.
  popUp->SetActive(false);
  // An empty name contains none of the words FindPopUp looks for, so isShowingWarningOrConfirm and
  // ConnectionErrorWindowExists stop counting this object before it is destroyed.
  popUp->SetName("");
  runtime().Destroy(popUp);
}

void InterfaceManager::SetLoading(bool active, const std::string& messageKey, bool opaque) {
  // Set before the search, so the back rule changes even when no entry named "Loading" has a live
  // root.
  interfaceAction = active ? InterfaceAction::DontBack : InterfaceAction::Free;
  for (auto& io : interfaceObjects) {
    if (io.name != "Loading") continue;
    Object* root = io.main.Get();
    if (!root) continue;
    root->SetActive(active);
    // Hiding needs no more than this; message and backdrop are set anew the next time the overlay
    // is shown.
    if (!active) continue;
    if (Object* message = root->Find("Container/Message")) {
      // Without a key the message object is hidden, so text from an earlier call does not show.
      message->SetActive(!messageKey.empty());
      if (!messageKey.empty())
        if (auto* l = LocalizeAt(root, "Container/Message")) l->SetText(messageKey);
    }
    if (Object* panel = root->Find("Panel")) panel->SetActive(opaque);
  }
}

bool InterfaceManager::IsLoading() const {
  // Answers from the first entry named "Loading"; one whose root is gone counts as not loading.
  for (auto& io : interfaceObjects)
    if (io.name == "Loading") return io.main && io.main->activeSelf();
  return false;
}

void InterfaceManager::ShowConfirm(const std::string& messageKey, std::function<void()> onConfirm,
                                   std::function<void()> onCancel, const std::string& confirmKey,
                                   const std::string& cancelKey) {
  // Makes a new pop-up on each call, so two confirms can stand on the same screen, each with its
  // own callbacks.
  Object* popUp = MakePopUp(CONFIRM);
  if (!popUp) return;
  if (auto* l = LocalizeAt(popUp, "Window/Text")) l->SetText(messageKey);
  // An empty key leaves the button with the text its template gave it.
  if (!confirmKey.empty())
    if (auto* l = LocalizeAt(popUp, "Window/ButtonContainer/YesButton/Text")) l->SetText(confirmKey);
  if (!cancelKey.empty())
    if (auto* l = LocalizeAt(popUp, "Window/ButtonContainer/NoButton/Text")) l->SetText(cancelKey);
  Handle<Object> self = popUp->handle();
  auto nav = handleAs<InterfaceManager>();
  if (auto* yes = ButtonAt(popUp, "Window/ButtonContainer/YesButton"))
    yes->onClick.AddListener([self, nav, onConfirm] {
      // The callback runs while the pop-up still exists, unlike in CreateWarning. It may end the
      // navigator or the pop-up, which is why both handles are resolved only afterwards.
      if (onConfirm) onConfirm();
      if (auto* n = nav.Get()) n->DestroyPopUp(self.Get());
    });
  if (auto* no = ButtonAt(popUp, "Window/ButtonContainer/NoButton"))
    no->onClick.AddListener([self, nav, onCancel] {
      if (onCancel) onCancel();
      if (auto* n = nav.Get()) n->DestroyPopUp(self.Get());
    });
}

void InterfaceManager::ShowWarning(const std::string& messageKey, std::function<void()> onConfirm) {
  CreateWarning(messageKey, true, std::move(onConfirm));
}

void InterfaceManager::ShowWarningWithText(const std::string& message, std::function<void()> onConfirm) {
  CreateWarning(message, false, std::move(onConfirm));
}

void InterfaceManager::CreateWarning(const std::string& message, bool isKey, std::function<void()> onConfirm) {
  Object* popUp = FetchReusable(_lastWarningPopUp, "WarningPopUp", WARNING);
  if (!popUp) return;
  if (auto* l = LocalizeAt(popUp, "Window/Text")) isKey ? l->SetText(message) : l->SetRawText(message);
  if (auto* ok = ButtonAt(popUp, "Window/Button")) {
    // The pop-up may be a reused one; without this, the callback of the earlier warning would run
    // as well.
    ok->onClick.RemoveAllListeners();
    Handle<Object> self = popUp->handle();
    auto nav = handleAs<InterfaceManager>();
    ok->onClick.AddListener([self, nav, onConfirm] {
      // The pop-up goes first, so it no longer answers to FindPopUp when onConfirm runs. The
      // callback runs even if the navigator is gone.
      if (auto* n = nav.Get()) n->DestroyPopUp(self.Get());
      if (onConfirm) onConfirm();
    });
  }
}

bool InterfaceManager::isShowingWarningOrConfirm() const {
  return FindPopUp("WarningPopUp") || FindPopUp("ConfirmPopUp");
}

void InterfaceManager::ShowProgressPopUp(const std::string& messageKey, std::function<void()> onCancel) {
  Object* popUp = FetchReusable(_lastProgressPopUp, "ProgressPopUp", PROGRESS);
  if (!popUp) return;
  // An empty key keeps the text already there, which on a reused pop-up is the message of the
  // earlier call.
  if (!messageKey.empty())
    if (auto* l = LocalizeAt(popUp, "Window/Text")) l->SetText(messageKey);
  if (auto* cancel = ButtonAt(popUp, "Window/Button")) {
    cancel->onClick.RemoveAllListeners();
    Handle<Object> self = popUp->handle();
    auto nav = handleAs<InterfaceManager>();
    cancel->onClick.AddListener([self, nav, onCancel] {
      if (auto* n = nav.Get()) n->DestroyPopUp(self.Get());
      if (onCancel) onCancel();
    });
  }
}

void InterfaceManager::DestroyProgressPopUp() {
  Object* popUp = _lastProgressPopUp.Get();
  // Falls back to a search by name when the remembered pop-up is gone or belongs to another
  // screen. DestroyPopUp accepts the null of a failed search.
  if (!popUp || popUp->parent() != CurrentRoot()) popUp = FindPopUp("ProgressPopUp");
  DestroyPopUp(popUp);
  _lastProgressPopUp = {};
}

bool InterfaceManager::ConnectionErrorWindowExists() const { return FindPopUp("ConnectionErrorWindow") != nullptr; }

void InterfaceManager::ShowConnectionError() {
  // Connection checks may fail repeatedly; one window per screen is enough, so a second call
  // returns here.
  if (ConnectionErrorWindowExists()) return;
  Object* window = MakePopUp(CONNECTION);
  if (!window) return;
  auto nav = handleAs<InterfaceManager>();
  Handle<Object> shown = window->handle();
  // OK: the window steps aside (it still exists, so the next failed try shows no second one)
  // and the loading overlay, with its message and backdrop, covers the wait for the next try.
  if (auto* ok = ButtonAt(window, "Window/OkButton"))
    ok->onClick.AddListener([nav, shown] {
      if (Object* w = shown.Get()) w->SetActive(false);
      if (auto* n = nav.Get()) n->SetLoading(true, "loading", true);
    });
}

void InterfaceManager::DestroyConnectionError() { DestroyPopUp(FindPopUp("ConnectionErrorWindow")); }

}  // namespace varko
