#pragma once

#include <any>
#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class InterfaceManager;
class LocalizationManager;

// Base of every screen: turns the navigator's "_SendOpened" and "_SendClosed" messages into
// OnInit (first opening), OnOpened (every opening) and OnClosed, and receives its controller's
// "ControllerSuccess" and "ControllerError" messages.
class ViewBase : public Component {
 public:
  ViewBase();

  virtual void ControllerSuccess() {}
  virtual void ControllerSuccess(const std::any& /*value*/) {}
  virtual void ControllerError(const std::string& /*message*/) {}
  virtual void ControllerError(const MessageArgs& /*args*/) {}
  virtual void OnInit() {}
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  virtual void OnClosed(const std::string& /*newInterfaceName*/) {}

  void _SendOpened();
  void _SendClosed(const std::string& newInterfaceName);

  bool wasInitialized() const { return _wasInitialized; }
  InterfaceManager* interfaceManager() const { return _interfaceManager; }
  LocalizationManager* localizationManager() const { return _localizationManager; }

  // The screen's controller on the same object, added when missing.
  template <class T>
  T* GetController() {
    if (auto* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  // A component at a child path of the screen.
  template <class T>
  T* FindChild(const std::string& path) const {
    Object* o = object().Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  Object* FindChildObject(const std::string& path) const { return object().Find(path); }

 private:
  InterfaceManager* _interfaceManager = nullptr;
  LocalizationManager* _localizationManager = nullptr;
  bool _wasInitialized = false;
};

}  // namespace varko
