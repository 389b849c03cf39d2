#include "core/ui/ViewBase.h"

#include "core/app/AppManager.h"

namespace varko {

ViewBase::ViewBase() {
  OnMessage("_SendOpened", [this] { _SendOpened(); });
  OnMessageText("_SendClosed", [this](const std::string& name) { _SendClosed(name); });
  OnMessage("ControllerSuccess", [this] { ControllerSuccess(); });
  OnMessageValue("ControllerSuccess", [this](const std::any& v) { ControllerSuccess(v); });
  OnMessageText("ControllerError", [this](const std::string& m) { ControllerError(m); });
  OnMessageArgs("ControllerError", [this](const MessageArgs& a) { ControllerError(a); });
}

void ViewBase::_SendOpened() {
  if (!_wasInitialized) {
    if (AppManager* app = AppManager::GetInstance(runtime())) {
      _interfaceManager = app->GetInterfaceManager();
      _localizationManager = app->GetLocalizationManager();
    }
    OnInit();
    _wasInitialized = true;
  }
  OnOpened();
}

void ViewBase::_SendClosed(const std::string& newInterfaceName) {
  OnClosed();
  OnClosed(newInterfaceName);
}

}  // namespace varko
