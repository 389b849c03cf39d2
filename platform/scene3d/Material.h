#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/media/Texture.h"

namespace varko {

class Runtime;

// A material as a bag of named properties; the main texture is the one a sky-box shows. Texture
// handles read as empty once the texture is destroyed, so a material never shows a freed picture.
class Material {
 public:
  explicit Material(std::string name = {}) : _name(std::move(name)) {}
  const std::string& name() const { return _name; }

  const platform::media::TextureHandle& mainTexture() const { return _mainTexture; }
  void SetMainTexture(platform::media::TextureHandle texture) { _mainTexture = std::move(texture); }

  platform::media::TextureHandle GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, platform::media::TextureHandle texture);
  float GetFloat(const std::string& property, float fallback = 0) const;
  void SetFloat(const std::string& property, float value) { _floats[property] = value; }
  bool HasProperty(const std::string& property) const;

 private:
  std::string _name;
  platform::media::TextureHandle _mainTexture;
  std::map<std::string, platform::media::TextureHandle> _textures;
  std::map<std::string, float> _floats;
};

// The runtime's materials by name, so that scene objects naming the same material share it.
class MaterialLibrary {
 public:
  static MaterialLibrary& Of(Runtime& runtime);
  // The material of that name, made on first use.
  std::shared_ptr<Material> Get(const std::string& name);

 private:
  std::map<std::string, std::shared_ptr<Material>> _materials;
};

}  // namespace varko
