#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class Button;

// Tabs: one button per tab, each with a selected mark (its first child carrying an image), and
// optionally one page per tab. The selected tab shows its page and mark.
class StateControl : public Component {
 public:
  void Load(const SceneValues& v) override;

  int state = 0;
  UiEvent<int> OnStateChanged;

  void SetState(int n);
  // Selects a tab's mark only: pages stay, no event.
  void SetStateInterface(int n);
  int GetState() const { return state; }
  size_t tabCount() const { return _buttons.size(); }
  Object* page(size_t i) const;
  Object* mark(size_t i) const;
  // The object of tab i's button, or nullptr.
  Object* button(size_t i) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Pressed(int i);
  void HideAll(bool pages);
  void Show(int i, bool page);
  std::vector<std::string> _buttonPaths, _pagePaths;
  std::vector<Handle<Component>> _buttons;
  std::vector<Handle<Object>> _pages, _marks;
};

}  // namespace varko
