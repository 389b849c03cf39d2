/*
 * Reads a scene colour, leaving style-sheet ids unresolved for the component.
 */
#include "platform/ui/SceneRead.h"

namespace varko {

std::optional<ColorValue> ReadColor(const SceneValues& v, const char* key) {
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  ColorValue out;
  if (it->is_string()) {
    auto s = it->get<std::string>();
    if (auto c = ParseHtmlColor(s)) out.color = *c;
    else out.styleId = s;
    return out;
  }
  if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
    // Alpha stays 1 for a three-element array, and an element that is not a number leaves its
    // channel at 1 too.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].is_number()) ch[i] = (*it)[i].get<float>();
    out.color = {ch[0], ch[1], ch[2], ch[3]};
    return out;
  }
  if (!it->is_null()) LogWrongSceneValue(key, "a colour");
  return std::nullopt;
}

}  // namespace varko
