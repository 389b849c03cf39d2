#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/UiEvent.h"

namespace varko {

// A row of segments (the object's active children, each pressable), one selected. The selected
// segment's child "Selected" is shown, the others' hidden. A tap on a segment selects it.
class SegmentedControl : public Component {
 public:
  void Load(const SceneValues& v) override;

  int selectedSegmentIndex() const { return _selected; }
  // Selects a segment and raises onValueChanged when the selection changes.
  void SetSelectedSegmentIndex(int index);
  void SetSelectedSegmentIndexWithoutNotify(int index);
  // Selects the segment that is this object (or lies under it); false when it is none of them.
  bool SelectSegment(const Object* segment);
  int segmentCount() const;
  Object* segment(int index) const;

  UiEvent<int> onValueChanged;

 protected:
  void Awake() override;

 private:
  void Select(int index, bool notify);
  void ShowSelection();
  int _selected = 0;
};

}  // namespace varko
