#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

class Graphic;
class Toggle;

// Shows `graphics` while its object's toggle is on: faded over `fadeDuration` when the toggle
// fades, else switched at once.
class ToggleObjects : public Component {
 public:
  static constexpr float DEFAULT_FADE = 0.1f;
  void Load(const SceneValues& v) override;

  float fadeDuration = DEFAULT_FADE;
  std::vector<Graphic*> graphics() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Apply(bool on, bool instant);
  std::vector<std::string> _paths;
  std::vector<Handle<Component>> _graphics;
  int _listener = 0;
};

}  // namespace varko
