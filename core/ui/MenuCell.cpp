/*
 * Shows an entry's title and, on a click, hands its settings to the menu's controller, which
 * decides which screen opens. Load fills the settings that Awake and Select read, so it has to
 * come before them.
 */
#include "core/ui/MenuCell.h"

#include "core/app/AppManager.h"
#include "core/ui/MenuView.h"
#include "core/text/Localize.h"
#include "core/ui/InterfaceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void MenuCell::Load(const SceneValues& values) {
  titleKey = ReadString(values, "titleKey", titleKey);
  interfaceName = ReadString(values, "interfaceName", interfaceName);
  needUser = ReadBool(values, "needUser", needUser);
  saveOnHistoric = ReadBool(values, "saveOnHistoric", saveOnHistoric);
}

void MenuCell::Awake() {
  if (Object* title = object().Find("TitleText")) _titleLocalize = title->GetComponent<Localize>();
  if (Object* select = object().Find("SelectButton")) selectButton = select->GetComponent<Button>();
  // Looked up once here; if there is no app at this point, Select does nothing for the life of the
  // cell.
  if (AppManager* app = AppManager::GetInstance(runtime())) _interfaceManager = app->GetInterfaceManager();
  if (_titleLocalize) _titleLocalize->SetText(titleKey);
  auto self = handleAs<MenuCell>();
  if (selectButton) selectButton->onClick.AddListener([self] {
      if (auto* cell = self.Get()) cell->Select();
    });
}

void MenuCell::Select() {
  if (!_interfaceManager) return;
  // The controller is reached through the menu's view at click time, so the cell needs no link to
  // it when it wakes.
  MenuView* menu = _interfaceManager->GetInterface<MenuView>(MenuController::SCREEN);
  if (MenuController* controller = menu ? menu->controller() : nullptr)
    controller->OpenEntry(interfaceName, needUser, saveOnHistoric);
}

}  // namespace varko
