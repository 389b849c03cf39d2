#include "vehicle/viewers/VehicleFlawsControl.h"

#include <string>

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "platform/ui/Text.h"
#include "vehicle/page/VehiclePageText.h"

namespace varko {

void VehicleFlawsControl::Initialize(const std::vector<DatabaseModel::VehicleFlaw>& flaws, int vehicleId) {
  _flaws = flaws;
  _vehicleId = vehicleId;
  ShowCount(!_flaws.empty());
}

void VehicleFlawsControl::InitializeWithoutFlaws() {
  _flaws.clear();
  _vehicleId = 0;
  ShowCount(false);
}

void VehicleFlawsControl::ShowCount(bool hasFlaws) {
  object().SetActive(true);
  if (Object* none = object().Find("NoFlawsText")) none->SetActive(!hasFlaws);
  Object* count = object().Find("CountText");
  if (!count) return;
  count->SetActive(hasFlaws);
  AppManager* app = AppManager::GetInstance(runtime());
  LocalizationManager* l = app ? app->GetLocalizationManager() : nullptr;
  if (auto* text = count->GetComponent<Text>(); text && l)
    text->SetPlainText(VehiclePageText::Format(l->GetValue("vehicle-flaws-count"), std::to_string(_flaws.size())));
}

void VehicleFlawsControl::DestroyFlawTextures(bool fullscreenIncluded) { (void)fullscreenIncluded; }

void VehicleFlawsControl::Clear() {
  _flaws.clear();
  _vehicleId = 0;
}

}  // namespace varko
