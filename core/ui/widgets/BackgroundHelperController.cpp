/*
 * Reads a table of screen names and colours from the scene and recolours the image whenever the
 * navigator changes screen. Load fills the table, Start resolves the style colours and subscribes,
 * and OnDestroy unsubscribes.
 */
#include "core/ui/widgets/BackgroundHelperController.h"

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void BackgroundHelperController::Load(const SceneValues& v) {
  auto it = v.find("backgroundHelpers");
  if (it == v.end() || !it->is_array()) return;
  for (auto& e : *it) {
    if (!e.is_object()) continue;
    BackgroundHelper h;
    h.interfaceName = ReadString(e, "interfaceName");
    if (auto c = ReadColor(e, "color")) {
      h.color = c->color;
      h.styleId = c->styleId;
    }
    backgroundHelpers.push_back(h);
  }
}

InterfaceManager* BackgroundHelperController::Navigator() const {
  return dynamic_cast<InterfaceManager*>(_navigator.Get());
}

void BackgroundHelperController::Start() {
  // Style ids must be resolved before the first ApplyInterface below, since a resolved colour
  // replaces the one read at load.
  for (auto& h : backgroundHelpers)
    if (!h.styleId.empty()) h.color = UiSystem::Of(runtime()).ResolveColor(h.styleId);
  AppManager* app = AppManager::GetInstance(runtime());
  InterfaceManager* nav = app ? app->GetInterfaceManager() : nullptr;
  if (!nav) return;
  _navigator = nav->handle();
  auto self = handleAs<BackgroundHelperController>();
  _subscription = nav->onChangeInterface.Add([self](const std::string& name) {
    if (auto* s = self.Get()) s->ApplyInterface(name);
  });
  // The event reports later changes only, so the screen already active is applied here by hand.
  ApplyInterface(nav->GetActiveInterface());
}

void BackgroundHelperController::OnDestroy() {
  // The navigator is kept as a handle because it may be destroyed first; there is then nothing to
  // unsubscribe from.
  if (InterfaceManager* nav = Navigator()) nav->onChangeInterface.Remove(_subscription);
}

void BackgroundHelperController::ApplyInterface(const std::string& name) {
  auto* image = GetComponent<Image>();
  if (!image) return;
  for (auto& h : backgroundHelpers)
    if (h.interfaceName == name) image->SetColor(h.color);
}

}  // namespace varko
