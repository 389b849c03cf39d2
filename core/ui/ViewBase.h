#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class AppManager;
class InterfaceManager;
class LocalizationManager;

// Base of every screen's view. The navigator's "_SendOpened" and "_SendClosed" messages become
// OnInit (first opening: find the parts by path, wire the buttons), OnOpened (every opening)
// and OnClosed (with the name of the screen that replaces it). A view shows and reads; what the
// screen does with the server or other areas is its controller's (see Screen<> below).
class ViewBase : public Component {
 public:
  ViewBase();

  virtual void OnInit() {}
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  virtual void OnClosed(const std::string& /*newInterfaceName*/) {}

  void _SendOpened();
  void _SendClosed(const std::string& newInterfaceName);

  bool wasInitialized() const { return _wasInitialized; }
  AppManager* app() const;
  InterfaceManager* interfaceManager() const { return _interfaceManager; }
  LocalizationManager* localizationManager() const { return _localizationManager; }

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

// A view with a typed controller beside it on the same object (added at first use when the
// scene does not list it). The view calls the controller's methods; the controller answers
// through the view's own typed methods, so no result travels as an untyped message.
//
//   class LoginView : public View<LoginController> { ... controller()->Validate(...); ... };
//   class LoginController : public Controller<LoginView> { ... view()->ShowError(text); ... };
template <class ControllerT>
class View : public ViewBase {
 public:
  ControllerT* controller() {
    if (auto* c = GetComponent<ControllerT>()) return c;
    return AddComponent<ControllerT>();
  }
};

}  // namespace varko
