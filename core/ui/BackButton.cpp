#include "core/ui/BackButton.h"

#include "core/app/AppManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/ui/Button.h"

namespace varko {

void BackButton::Load(const SceneValues& values) { interfaceName = ReadString(values, "interfaceName", interfaceName); }

void BackButton::Awake() {
  // A button with handlers set in the scene keeps only those.
  auto* button = GetComponent<Button>();
  if (!button || button->onClick.GetPersistentEventCount() > 0) return;
  auto self = handleAs<BackButton>();
  button->onClick.AddPersistentListener([self] {
    if (BackButton* b = self.Get()) b->Click();
  });
}

void BackButton::Click() {
  AppManager* app = AppManager::GetInstance(runtime());
  if (!app) return;
  // The comparison is exact: "previous" names a screen.
  if (interfaceName == "Previous") app->GetInterfaceManager()->SetPreviousInterface();
  else app->GetInterfaceManager()->SetInterface(interfaceName, false, true);
}

}  // namespace varko
