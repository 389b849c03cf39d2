#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

class Text;
class Toggle;

// Fits a toggle's width to its label: the sum of the label font's advances of the message's
// characters (unknown characters count 0), the height kept. Told of text changes through
// OnTextChanged (its label's translation calls it, or the message "OnTextChanged").
class CenteringToggleWithText : public Component {
 public:
  void Load(const SceneValues& v) override;

  Toggle* toggle() const;
  Text* text() const;
  void OnTextChanged(const std::string& message);
  float MessageWidth(const std::string& message) const;

 protected:
  void Awake() override;

 private:
  std::string _togglePath, _textPath;
  Handle<Component> _toggle, _text;
};

}  // namespace varko
