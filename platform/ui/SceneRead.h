#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/RectTransform.h"
#include "platform/ui/Color.h"

namespace varko {

// Readers for the scene-set values of UI components; a missing or mistyped value keeps the
// component's default.
float ReadFloat(const SceneValues& v, const char* key, float fallback);
int ReadInt(const SceneValues& v, const char* key, int fallback);
bool ReadBool(const SceneValues& v, const char* key, bool fallback);
std::string ReadString(const SceneValues& v, const char* key, const std::string& fallback = {});
Vec2 ReadVec2(const SceneValues& v, const char* key, Vec2 fallback);
// A list of texts (object paths, ids); entries that are not texts are skipped.
std::vector<std::string> ReadStringList(const SceneValues& v, const char* key);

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
  if (it == v.end()) return fallback;
  if (it->is_number_integer()) return static_cast<E>(it->template get<int>());
  if (it->is_string()) {
    auto s = it->template get<std::string>();
    for (auto& [n, e] : names)
      if (s == n) return e;
  }
  return fallback;
}

}  // namespace varko
