/*
 * Turns the navigator's open and close messages into the view's hooks, looking the two managers up
 * before the first OnInit so that it can already use them.
 */
#include "core/ui/ViewBase.h"

#include "core/app/AppManager.h"

namespace varko {

ViewBase::ViewBase() {
  OnMessage("_SendOpened", [this] { _SendOpened(); });
  OnMessageText("_SendClosed", [this](const std::string& name) { _SendClosed(name); });
}

AppManager* ViewBase::app() const { return AppManager::GetInstance(runtime()); }

void ViewBase::_SendOpened() {
  if (!_wasInitialized) {
    if (AppManager* a = app()) {
      _interfaceManager = a->GetInterfaceManager();
      _localizationManager = a->GetLocalizationManager();
    }
    OnInit();
    // Set after OnInit returns, so wasInitialized() still reads false inside it.
    _wasInitialized = true;
  }
  OnOpened();
}

void ViewBase::_SendClosed(const std::string& newInterfaceName) {
  OnClosed();
  OnClosed(newInterfaceName);
}

}  // namespace varko
