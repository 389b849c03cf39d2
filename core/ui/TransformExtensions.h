#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace varko {

// Operations on the object hierarchy that many screens share.
struct TransformExtensions {
  // Destroys every child; they are also detached at once so a list can be rebuilt immediately.
  static void RemoveChilds(Object* parent);
  // The direct children (inactive ones too when `getInactive`), optionally sorted by name in the
  // current culture's order. A node without children gives no list at all.
  static std::optional<std::vector<Object*>> GetChilds(Object* parent, bool sortByName, bool getInactive = true,
                                                       bool sortByNameDesc = false);
  static void SetActive(Object* node, bool active) {
    if (node) node->SetActive(active);
  }
  // Walks down first children only; the first whose name equals `name`.
  static Object* GetChildRecursively(Object* parent, const std::string& name);
  // Every descendant with the parent first, or nothing for a node without children.
  static std::optional<std::vector<Object*>> GetAllChildrens(Object* parent);
  template <class T>
  static T* CheckComponent(Object* node) {
    if (!node) return nullptr;
    if (auto* t = node->GetComponent<T>()) return t;
    return node->AddComponent<T>();
  }
};

struct SceneObjectExtensions {
  static Object* FindChild(Object* object, const std::string& path) { return object ? object->Find(path) : nullptr; }
  template <class T>
  static T* CheckComponent(Object* object) { return TransformExtensions::CheckComponent<T>(object); }
};

struct TransformUtils {
  // Holds a drag angle within [from, to], reading angles above 180 as negative ones.
  static float ClampAngle(float angle, float from, float to);
  // A named child with its layout reset (position zero, no rotation, scale one).
  static Object* AddChild(Object* parent, const std::string& name);
  static Object* AddChild(Object* parent, Object* node, bool reset);
  template <class T>
  static T* CreateComponent(Object* parent, const std::string& typeName) {
    return parent ? parent->CreateChild(typeName)->AddComponent<T>() : nullptr;
  }
};

}  // namespace varko
