/*
 * Treats the object's children as segments and keeps one index as the selection. Button clicks,
 * the two setters and SelectSegment meet in Select, which stores the index, refreshes the marks
 * and then raises onValueChanged if asked to.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"

namespace varko {

void SegmentedControl::Load(const SceneValues& v) {
  _selected = ReadInt(v, "selectedSegmentIndex", _selected);
  LoadPersistentCalls(onValueChanged, *this, v, "onValueChanged");
}

int SegmentedControl::segmentCount() const { return static_cast<int>(object().ChildCount()); }

Object* SegmentedControl::segment(int index) const {
  return index >= 0 && index < segmentCount() ? object().GetChild(static_cast<size_t>(index)) : nullptr;
}

void SegmentedControl::Awake() {
  auto self = handleAs<SegmentedControl>();
  for (int i = 0; i < segmentCount(); ++i) {
    Object* s = segment(i);
    auto* b = s->GetComponent<Button>();
    if (!b) b = s->AddComponent<Button>();
    // The listener captures the segment's index as it is now and reaches the control through a
    // handle.
    b->onClick.AddPersistentListener([self, i] {
      if (auto* c = self.Get()) c->SetSelectedSegmentIndex(i);
    });
  }
  ShowSelection();
}

void SegmentedControl::SetSelectedSegmentIndex(int index) { Select(index, true); }
void SegmentedControl::SetSelectedSegmentIndexWithoutNotify(int index) { Select(index, false); }

bool SegmentedControl::SelectSegment(const Object* target) {
  // Climbs until an object's parent is this control: a label nested in the third segment selects
  // index 2. The control itself matches nothing on the way up and gives false.
  for (const Object* o = target; o; o = o->parent()) {
    if (o->parent() == gameObject()) {
      SetSelectedSegmentIndex(o->SiblingIndex());
      return true;
    }
  }
  return false;
}

void SegmentedControl::Select(int index, bool notify) {
  // Choosing the current segment again ends here, without an event.
  if (index < 0 || index >= segmentCount() || index == _selected) return;
  _selected = index;
  ShowSelection();
  if (notify) onValueChanged.Invoke(index);
}

void SegmentedControl::ShowSelection() {
  for (int i = 0; i < segmentCount(); ++i)
    if (Object* mark = segment(i)->Find("Selected")) mark->SetActive(i == _selected);
}

}  // namespace varko
