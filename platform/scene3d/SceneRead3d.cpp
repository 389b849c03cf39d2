/*
 * Reads a three-number array from the scene values as a vector; an absent key gives the fallback
 * silently, a malformed one gives it with a logged warning.
 */
#include "platform/scene3d/SceneRead3d.h"

#include "platform/runtime/Log.h"

namespace varko {

Vector3 ReadVector3(const SceneValues& v, const char* key, Vector3 fallback) {
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
    Log::Warning(std::string("scene value ") + key + " is not a vector of three numbers");
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace varko
