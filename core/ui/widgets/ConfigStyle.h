#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace varko {

// A style binding on an object with a label or an image: its colour (and the label's font)
// from the style sheet, applied when Apply or ChangeColor is called.
class ConfigStyle : public Component {
 public:
  void Load(const SceneValues& v) override;

  std::string colorId;
  std::string fontId;

  static Color GetColor(Runtime& runtime, const std::string& colorId);
  static std::string GetColorHex(Runtime& runtime, const std::string& colorId);
  void Apply();
  void ChangeColor(const std::string& id);
};

}  // namespace varko
