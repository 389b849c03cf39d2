#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/media/Texture.h"
#include "platform/ui/Color.h"

namespace varko {

class Runtime;

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

// A material as a bag of named texture, float, colour and vector properties; the main texture is
// the one a sky-box shows. A scene names a library material and may set its properties
// ("colors": {"_GridColor": "#ffffff80"}, "floats": {...}, "vectors": {"_PlaneNormal": [0, 1, 0, 0]}). Texture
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
  Color GetColor(const std::string& property, Color fallback = Color::White()) const;
  void SetColor(const std::string& property, Color value) { _colors[property] = value; }
  Vector4 GetVector(const std::string& property, Vector4 fallback = {}) const;
  void SetVector(const std::string& property, Vector4 value) { _vectors[property] = value; }
  // "_Color", the colour a mesh or line is drawn with.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  bool HasProperty(const std::string& property) const;

 private:
  std::string _name;
  platform::media::TextureHandle _mainTexture;
  std::map<std::string, platform::media::TextureHandle> _textures;
  std::map<std::string, float> _floats;
  std::map<std::string, Color> _colors;
  std::map<std::string, Vector4> _vectors;
};

// The runtime's materials by name, so that scene objects naming the same material share it.
class MaterialLibrary {
 public:
  static MaterialLibrary& Of(Runtime& runtime);
  // The material of that name, made on first use.
  std::shared_ptr<Material> Get(const std::string& name);
  // A new material of its own with the properties of the named one (a renderer's own copy).
  std::shared_ptr<Material> Instance(const std::string& name);

 private:
  std::map<std::string, std::shared_ptr<Material>> _materials;
};

}  // namespace varko
