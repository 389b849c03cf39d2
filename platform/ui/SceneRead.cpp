#include "platform/ui/SceneRead.h"

namespace varko {

float ReadFloat(const SceneValues& v, const char* key, float fallback) {
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}

int ReadInt(const SceneValues& v, const char* key, int fallback) {
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? static_cast<int>(it->get<double>()) : fallback;
}

bool ReadBool(const SceneValues& v, const char* key, bool fallback) {
  auto it = v.find(key);
  return it != v.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string ReadString(const SceneValues& v, const char* key, const std::string& fallback) {
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

Vec2 ReadVec2(const SceneValues& v, const char* key, Vec2 fallback) {
  auto it = v.find(key);
  if (it == v.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::vector<std::string> ReadStringList(const SceneValues& v, const char* key) {
  std::vector<std::string> out;
  auto it = v.find(key);
  if (it == v.end() || !it->is_array()) return out;
  for (auto& e : *it)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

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
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].is_number()) ch[i] = (*it)[i].get<float>();
    out.color = {ch[0], ch[1], ch[2], ch[3]};
    return out;
  }
  return std::nullopt;
}

}  // namespace varko
