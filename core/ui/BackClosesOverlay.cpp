/*
 * Looks for the shown overlay that lies on top and either presses its close button or removes it.
 * InterfaceManager::Update asks it before stepping back itself, so a key press spent on an overlay
 * leaves the screen and its history alone.
 */
#include "core/ui/BackClosesOverlay.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void BackClosesOverlay::Load(const SceneValues& values) { button = ReadString(values, "button", button); }

bool BackClosesOverlay::CloseTopmost(Runtime& runtime) {
  UiSystem& ui = UiSystem::Of(runtime);
  const auto& items = ui.drawList().items();
  // What is drawn last lies on top, hence the walk from the end.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Object* o = it->handle.Get();
    if (!o || !o->activeInHierarchy()) continue;
    auto* overlay = o->GetComponent<BackClosesOverlay>();
    if (!overlay || !overlay->enabled()) continue;
    if (overlay->button.empty()) {
      // An inactive object fails the activeInHierarchy test above, so the next key passes over it
      // whenever Destroy takes effect.
      o->SetActive(false);
      o->SetName("");  // out of the navigator's pop-up look-ups at once
      runtime.Destroy(o);
      return true;
    }
    Object* target = o->Find(overlay->button);
    Button* close = target ? target->GetComponent<Button>() : nullptr;
    if (close) close->Press();
    else Log::Error("overlay " + o->name() + " has no close button at " + overlay->button);
    return true;
  }
  return false;
}

}  // namespace varko
