/*
 * Stores material properties by name and hands out materials by name. Get returns one shared
 * object per name, so a change made through it shows wherever that material is used, while
 * Instance returns a separate copy. The main texture has its own field, so "_MainTex" must be
 * handled apart from the maps in each texture accessor.
 */
#include "platform/scene3d/Material.h"

#include "platform/runtime/Runtime.h"

namespace varko {

platform::media::TextureHandle Material::GetTexture(const std::string& property) const {
  if (property == "_MainTex") return _mainTexture;
  auto it = _textures.find(property);
  return it == _textures.end() ? platform::media::TextureHandle() : it->second;
}

void Material::SetTexture(const std::string& property, platform::media::TextureHandle texture) {
  if (property == "_MainTex") _mainTexture = std::move(texture);
  else _textures[property] = std::move(texture);
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = _floats.find(property);
  return it == _floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = _colors.find(property);
  return it == _colors.end() ? fallback : it->second;
}

Vector4 Material::GetVector(const std::string& property, Vector4 fallback) const {
  auto it = _vectors.find(property);
  return it == _vectors.end() ? fallback : it->second;
}

// True for "_MainTex" even when no texture has been set.
bool Material::HasProperty(const std::string& property) const {
  return property == "_MainTex" || _textures.count(property) || _floats.count(property) || _colors.count(property) ||
         _vectors.count(property);
}

// The library is created and registered on first use, so later calls with the same runtime find
// it.
MaterialLibrary& MaterialLibrary::Of(Runtime& runtime) {
  if (auto* lib = runtime.GetService<MaterialLibrary>()) return *lib;
  return runtime.SetService(std::make_shared<MaterialLibrary>());
}

std::shared_ptr<Material> MaterialLibrary::Get(const std::string& name) {
  // An unknown name inserts an empty slot that is filled at once, so the result is never null.
  auto& m = _materials[name];
  if (!m) m = std::make_shared<Material>(name);
  return m;
}

std::shared_ptr<Material> MaterialLibrary::Instance(const std::string& name) {
  auto copy = std::make_shared<Material>(*Get(name));
  return copy;
}

}  // namespace varko
