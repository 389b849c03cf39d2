#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace varko {

// Registry mechanics of the application object: a manager is a component on a child object
// named after the manager's type, found by that name or created on first request.
class BaseManager : public Component {
 public:
  virtual void Init() {}
  // When `instance` is a live object, schedules this object's destruction 1 s later and returns
  // true; otherwise keeps this object across scene loads and returns false.
  virtual bool CheckExistManager(Object* instance);

  // The active object named after T anywhere in the loaded scenes, created when missing.
  template <class T>
  static T* GetInstance(Runtime& runtime, const std::string& typeName) {
    if (Object* o = runtime.FindObject(typeName)) {
      if (auto* t = o->GetComponent<T>()) return t;
      return o->AddComponent<T>();
    }
    Object* o = runtime.activeScene() ? runtime.activeScene()->CreateRoot(typeName)
                                      : runtime.CreateEmptyScene("Main", 0).CreateRoot(typeName);
    return o->AddComponent<T>();
  }

  // The direct child named after T, created with a new T when missing.
  template <class T>
  T* GetManager(const std::string& typeName) {
    if (Object* child = object().Find(typeName); child && child->parent() == gameObject()) {
      if (auto* t = child->GetComponent<T>()) return t;
      return child->AddComponent<T>();
    }
    Object* child = object().CreateChild(typeName);
    auto* t = child->AddComponent<T>();
    return t;
  }

  // Makes `controller` a child of the application object.
  void AppendManager(Object* controller) {
    if (controller) controller->SetParent(gameObject());
  }
};

}  // namespace varko
