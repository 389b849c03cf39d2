#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace varko {

class InterfaceManager;

// Colours its object's image by the screen shown: every entry named after the new screen sets
// the colour (the last one wins); a screen without an entry leaves the colour as it was.
class BackgroundHelperController : public Component {
 public:
  struct BackgroundHelper {
    std::string interfaceName;
    Color color = Color::White();
    std::string styleId;  // a style-sheet colour, resolved when the component starts
  };
  void Load(const SceneValues& v) override;

  std::vector<BackgroundHelper> backgroundHelpers;
  void ApplyInterface(const std::string& interfaceName);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  InterfaceManager* Navigator() const;
  int _subscription = 0;
  Handle<Component> _navigator;
};

}  // namespace varko
