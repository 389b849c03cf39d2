#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/RectTransform.h"

namespace varko {

// The values a scene file sets on a component (the JSON object of its entry).
using SceneValues = nlohmann::json;

// The lenient readers of scene values, the only way scene values are read: a missing value keeps
// the default; a value of the wrong type is logged and keeps the default too.
float ReadFloat(const SceneValues& v, const char* key, float fallback);
double ReadDouble(const SceneValues& v, const char* key, double fallback);
int ReadInt(const SceneValues& v, const char* key, int fallback);
bool ReadBool(const SceneValues& v, const char* key, bool fallback);
std::string ReadString(const SceneValues& v, const char* key, const std::string& fallback = {});
Vec2 ReadVec2(const SceneValues& v, const char* key, Vec2 fallback);
// A list of texts (object paths, ids); entries that are not texts are logged and skipped.
std::vector<std::string> ReadStringList(const SceneValues& v, const char* key);
// Logs that the scene value `key` is not of the kind `expected`.
void LogWrongSceneValue(const char* key, const char* expected);

}  // namespace varko
