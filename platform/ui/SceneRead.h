#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/RectTransform.h"
#include "platform/runtime/SceneRead.h"
#include "platform/ui/Color.h"

namespace varko {

// The readers of UI values beyond the runtime's (platform/runtime/SceneRead.h); a missing value
// keeps the component's default, a mistyped one is logged and keeps it too.

// A colour as written in a scene: "#RRGGBB(AA)", an array [r, g, b(, a)] of 0..1 channels, or
// the id of a style-sheet colour (resolved when the component wakes).
struct ColorValue {
  Color color = Color::White();
  std::string styleId;
};
std::optional<ColorValue> ReadColor(const SceneValues& v, const char* key);

// An enumeration given by name or by its number.
template <class E>
E ReadEnum(const SceneValues& v, const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> names) {
  auto it = v.find(key);
  if (it == v.end() || it->is_null()) return fallback;
  if (it->is_number_integer()) return static_cast<E>(it->template get<int>());
  if (it->is_string()) {
    auto s = it->template get<std::string>();
    for (auto& [n, e] : names)
      if (s == n) return e;
  }
  LogWrongSceneValue(key, "one of its names");
  return fallback;
}

}  // namespace varko
