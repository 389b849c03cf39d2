/*
 * Settles which of two application objects stays: the one asking gives way to another live
 * instance, while null, destroyed or itself counts as none.
 */
#include "core/app/BaseManager.h"

namespace varko {

bool BaseManager::CheckExistManager(Object* instance) {
  if (instance && !instance->destroyed() && instance != gameObject()) {
    runtime().Destroy(gameObject(), 1.0);
    return true;
  }
  runtime().DontDestroyOnLoad(gameObject());
  return false;
}

}  // namespace varko
