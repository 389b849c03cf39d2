/*
 * Implements both ends of a NotAvailable answer: the provider logs the method and returns it, and
 * the caller turns it into a toast.
 */
#include "core/app/Contracts.h"

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/AndroidUtils.h"
#include "platform/runtime/Log.h"

namespace varko {

ContractAnswer NotAvailable(std::string_view what) {
  Log::Warning("not available yet: " + std::string(what));
  return ContractAnswer::NotAvailable;
}

bool ToastIfNotAvailable(Runtime& runtime, ContractAnswer answer) {
  if (answer != ContractAnswer::NotAvailable) return false;
  AppManager* app = AppManager::GetInstance(runtime);
  // With no application object or localization manager, the toast shows the raw key.
  LocalizationManager* lm = app ? app->GetLocalizationManager() : nullptr;
  AndroidUtils::ShowToastMessage(runtime, lm ? lm->GetValue("feature-not-available") : "feature-not-available");
  return true;
}

}  // namespace varko
