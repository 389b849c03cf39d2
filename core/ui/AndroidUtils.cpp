#include "core/ui/AndroidUtils.h"


#include "core/app/AppManager.h"
#include "core/net/WebManager.h"
#include "core/text/LocalizationManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Toast.h"

namespace varko {

void AndroidUtils::MoveTaskBack(Runtime& runtime) { runtime.device().MoveTaskToBack(); }

void AndroidUtils::ShowToastMessage(Runtime& runtime, const std::string& message) {
  Toast::Show(runtime, message, false);
}

void AndroidUtils::OpenApp(Runtime& runtime, const std::string& bundleId) {
  // The host has no launcher to ask, so the application's store page opens.
  OpenURL(runtime, "market://details?id=" + bundleId);
}

bool AndroidUtils::OpenURL(Runtime& runtime, const std::string& address) {
  // Every outward link passes the one gate, the web manager's.
  AppManager* app = AppManager::GetInstance(runtime);
  if (!app) {
    Log::Warning("an outward link was not opened: the application has not started");
    return false;
  }
  if (app->GetWebManager()->OpenUrl(address)) return true;
  // The user tapped for this link: say that it could not open rather than doing nothing.
  LocalizationManager* texts = app->GetLocalizationManager();
  ShowToastMessage(runtime, texts ? texts->GetValue(LINK_NOT_OPENED_KEY) : std::string(LINK_NOT_OPENED_KEY));
  return false;
}

}  // namespace varko
