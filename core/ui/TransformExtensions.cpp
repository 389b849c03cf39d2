/*
 * Helpers that list, search, add and remove children in the object tree, and clamp angles. They
 * accept a null parent and answer it with nullopt, null or, when re-parenting, the untouched node.
 */
#include "core/ui/TransformExtensions.h"

#include <algorithm>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/runtime/Runtime.h"

namespace varko {

void TransformExtensions::RemoveChilds(Object* parent) {
  if (!parent) return;
  // The pointers are copied first so that the second loop does not walk the live child list while
  // its objects are being destroyed.
  std::vector<Object*> children;
  for (auto& c : parent->children()) children.push_back(c.get());
  for (Object* c : children) {
    c->SetActive(false);
    parent->runtime().Destroy(c);
  }
}

std::optional<std::vector<Object*>> TransformExtensions::GetChilds(Object* parent, bool sortByName, bool getInactive,
                                                                   bool sortByNameDesc) {
  // Nullopt means no parent or no children at all. When there are children but the filter drops
  // them all, the result is an empty list instead.
  if (!parent || parent->ChildCount() == 0) return std::nullopt;
  std::vector<Object*> out;
  for (auto& c : parent->children())
    if (!c->destroyed() && (getInactive || c->activeInHierarchy())) out.push_back(c.get());
  if (sortByName || sortByNameDesc) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(icu::Locale::getDefault(), status));
    auto less = [&](Object* a, Object* b) {
      // Without a usable collator the names are compared byte by byte, so the sort still has a
      // consistent order.
      if (!coll || U_FAILURE(status)) return a->name() < b->name();
      UErrorCode st = U_ZERO_ERROR;
      return coll->compareUTF8(a->name(), b->name(), st) == UCOL_LESS;
    };
    if (sortByName) std::stable_sort(out.begin(), out.end(), less);
    // With both flags set this sort runs last, so descending order wins. Equal names keep their
    // child order.
    if (sortByNameDesc) std::stable_sort(out.begin(), out.end(), [&](Object* a, Object* b) { return less(b, a); });
  }
  return out;
}

// Follows the first child at each level and does not visit its siblings.
Object* TransformExtensions::GetChildRecursively(Object* parent, const std::string& name) {
  for (Object* o = parent ? parent->GetChild(0) : nullptr; o; o = o->GetChild(0))
    if (o->name() == name) return o;
  return nullptr;
}

// The list starts with the parent itself, then goes depth first, each object before its own
// children. Inactive objects are included.
std::optional<std::vector<Object*>> TransformExtensions::GetAllChildrens(Object* parent) {
  if (!parent || parent->ChildCount() == 0) return std::nullopt;
  std::vector<Object*> out;
  std::function<void(Object*)> walk = [&](Object* o) {
    out.push_back(o);
    for (auto& c : o->children()) walk(c.get());
  };
  walk(parent);
  return out;
}

// Works on angles in 0 to 360, with from given as a negative: for from -30 and to 60, an angle of
// -50 becomes 310 and is raised to 330, while 100 is lowered to 60.
float TransformUtils::ClampAngle(float angle, float from, float to) {
  if (angle < 0) angle = 360 + angle;
  if (angle > 180) return std::max(angle, 360 + from);
  return std::min(angle, to);
}

Object* TransformUtils::AddChild(Object* parent, const std::string& name) {
  if (!parent) return nullptr;
  Object* child = parent->CreateChild(name);
  child->rect().anchoredPosition = {0, 0};
  child->rect().rotation = 0;
  child->rect().localScale = {1, 1};
  return child;
}

Object* TransformUtils::AddChild(Object* parent, Object* node, bool reset) {
  if (!parent || !node) return node;
  node->SetParent(parent);
  // Without reset, position, rotation and scale stay as SetParent leaves them.
  if (reset) {
    node->rect().anchoredPosition = {0, 0};
    node->rect().rotation = 0;
    node->rect().localScale = {1, 1};
  }
  return node;
}

}  // namespace varko
