/*
 * Reads typed values out of a scene's JSON without throwing on a missing or mistyped entry. The
 * typed readers pass a key and a type test to one shared lookup, which returns a pointer to a
 * usable value or null, and null makes the reader return its fallback.
 */
#include "platform/runtime/SceneRead.h"

#include "platform/runtime/Log.h"

namespace varko {

void LogWrongSceneValue(const char* key, const char* expected) {
  Log::Warning(std::string("scene value \"") + key + "\" is not " + expected + "; the default is kept");
}

namespace {
// The value at `key` when it is there and passes `ok`; a present value that fails is logged.
template <class Ok>
const SceneValues* Find(const SceneValues& v, const char* key, const char* expected, Ok ok) {
  if (!v.is_object()) return nullptr;
  auto it = v.find(key);
  // An explicit null counts as missing, so it gives the default without a log line.
  if (it == v.end() || it->is_null()) return nullptr;
  if (ok(*it)) return &*it;
  LogWrongSceneValue(key, expected);
  return nullptr;
}
bool IsNumber(const SceneValues& j) { return j.is_number(); }
}  // namespace

float ReadFloat(const SceneValues& v, const char* key, float fallback) {
  auto* j = Find(v, key, "a number", IsNumber);
  return j ? j->get<float>() : fallback;
}

double ReadDouble(const SceneValues& v, const char* key, double fallback) {
  auto* j = Find(v, key, "a number", IsNumber);
  return j ? j->get<double>() : fallback;
}

int ReadInt(const SceneValues& v, const char* key, int fallback) {
  auto* j = Find(v, key, "a number", IsNumber);
  // Fractions are accepted and cut toward zero: 2.9 reads as 2 and -2.9 as -2.
  return j ? static_cast<int>(j->get<double>()) : fallback;
}

bool ReadBool(const SceneValues& v, const char* key, bool fallback) {
  auto* j = Find(v, key, "true or false", [](const SceneValues& x) { return x.is_boolean(); });
  return j ? j->get<bool>() : fallback;
}

std::string ReadString(const SceneValues& v, const char* key, const std::string& fallback) {
  auto* j = Find(v, key, "a text", [](const SceneValues& x) { return x.is_string(); });
  return j ? j->get<std::string>() : fallback;
}

Vec2 ReadVec2(const SceneValues& v, const char* key, Vec2 fallback) {
  auto* j = Find(v, key, "a pair of numbers", [](const SceneValues& x) {
    // The size is tested before the elements are indexed. It is both or neither: [1, 2, 3] or [1,
    // "x"] gives the whole fallback, not a partly read pair.
    return x.is_array() && x.size() == 2 && x[0].is_number() && x[1].is_number();
  });
  return j ? Vec2{(*j)[0].get<float>(), (*j)[1].get<float>()} : fallback;
}

std::vector<std::string> ReadStringList(const SceneValues& v, const char* key) {
  std::vector<std::string> out;
  auto* j = Find(v, key, "a list", [](const SceneValues& x) { return x.is_array(); });
  if (!j) return out;
  for (auto& e : *j) {
    // One bad entry does not spoil the list: ["a", 3, "b"] gives a and b, with one warning.
    if (e.is_string()) out.push_back(e.get<std::string>());
    else LogWrongSceneValue(key, "a list of texts");
  }
  return out;
}

}  // namespace varko
