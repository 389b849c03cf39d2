/*
 * Finds a screen by name through the navigator, then among the parents of the given object,
 * returning null when neither has it.
 */
#include "vehicle/viewers/ViewerSupport.h"

#include "core/ui/InterfaceManager.h"

namespace varko {

Object* FindScreen(InterfaceManager* interfaces, Object& from, const std::string& name) {
  if (Object* screen = interfaces ? interfaces->GetInterface(name) : nullptr) return screen;
  for (Object* p = from.parent(); p; p = p->parent())
    if (p->name() == name) return p;
  return nullptr;
}

}  // namespace varko
