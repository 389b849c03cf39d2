/*
 * Gives data models one access point: GetInstance returns the T on the object at a path, adding
 * the component, or the object too, when it is not there.
 */
#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace varko {

// Base of data models found or created under the object path "MVC/Model".
class ModelBase : public Component {
 public:
  std::string mvcModelName = "MVC/Model";

  template <class T>
  static T* GetInstance(Runtime& runtime, const std::string& path = "MVC/Model") {
    if (Object* o = runtime.FindObject(path)) {
      if (auto* t = o->GetComponent<T>()) return t;
      return o->AddComponent<T>();
    }
    // With no active scene an empty one named "Main" is created first, since the new object needs
    // a scene to hold it.
    Scene* scene = runtime.activeScene() ? runtime.activeScene() : &runtime.CreateEmptyScene("Main", 0);
    size_t slash = path.rfind('/');
    Object* o = scene->CreateRoot(slash == std::string::npos ? path : path.substr(slash + 1));
    return o->AddComponent<T>();
  }
};

}  // namespace varko
