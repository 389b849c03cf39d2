/*
 * Reads mesh and line renderer settings from scene values and keeps a line's points within bounds.
 * Both loaders share one colour lookup, and a value that is absent or of the wrong type leaves the
 * current setting alone. A mesh renderer settles its material first and then writes the scene's
 * properties over it.
 */
#include "platform/scene3d/MeshComponents.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace {

// A colour written as a style-sheet id or an HTML colour.
std::optional<Color> SceneColor(Runtime& runtime, const std::string& text) {
  // When the UI service exists its answer is final: a text it can't resolve is not tried again as
  // an HTML colour.
  if (auto* ui = runtime.GetService<UiSystem>()) return ui->TryResolveColor(text);
  return ParseHtmlColor(text);
}

// Entries are checked one by one, so a bad one is skipped without losing the others; a vector
// needs exactly four numbers.
void LoadMaterialProperties(Runtime& runtime, Material& m, const SceneValues& v) {
  if (auto it = v.find("colors"); it != v.end() && it->is_object())
    for (auto& [key, value] : it->items())
      if (value.is_string())
        if (auto c = SceneColor(runtime, value.get<std::string>())) m.SetColor(key, *c);
  if (auto it = v.find("floats"); it != v.end() && it->is_object())
    for (auto& [key, value] : it->items())
      if (value.is_number()) m.SetFloat(key, value.get<float>());
  if (auto it = v.find("vectors"); it != v.end() && it->is_object())
    for (auto& [key, value] : it->items())
      if (value.is_array() && value.size() == 4 && std::all_of(value.begin(), value.end(), [](auto& e) { return e.is_number(); }))
        m.SetVector(key, {value[0].template get<float>(), value[1].template get<float>(), value[2].template get<float>(),
                          value[3].template get<float>()});
}

}  // namespace

void MeshRenderer::Load(const SceneValues& v) {
  auto it = v.find("material");
  if (it != v.end() && it->is_string()) material = MaterialLibrary::Of(runtime()).Instance(it->get<std::string>());
  else if (it != v.end()) Log::Warning("scene value material is not a name");
  // A material set before loading is kept when the scene names none, and the properties below are
  // then written into it.
  if (!material) material = std::make_shared<Material>();
  LoadMaterialProperties(runtime(), *material, v);
}

void LineRenderer::Load(const SceneValues& v) {
  if (auto it = v.find("loop"); it != v.end() && it->is_boolean()) loop = it->get<bool>();
  if (auto it = v.find("useWorldSpace"); it != v.end() && it->is_boolean()) useWorldSpace = it->get<bool>();
  // A negative width becomes 0.
  if (auto it = v.find("width"); it != v.end() && it->is_number()) width = std::max(0.0f, it->get<float>());
  if (auto it = v.find("widthMultiplier"); it != v.end() && it->is_number()) widthMultiplier = it->get<float>();
  if (auto it = v.find("color"); it != v.end() && it->is_string())
    if (auto c = SceneColor(runtime(), it->get<std::string>())) color = *c;
}

// Existing points survive up to the new count, growth appends default points, and a negative count
// empties the line.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) _positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // An index out of range reads as zero, which looks the same as a point at the origin.
  return index >= 0 && index < positionCount() ? _positions[static_cast<size_t>(index)] : Vector3::Zero();
}

}  // namespace varko
