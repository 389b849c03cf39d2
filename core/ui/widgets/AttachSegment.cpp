/*
 * Finds the segment by its scene path at Awake, then on each button click asks the segmented
 * control above that segment to select it.
 */
#include "core/ui/widgets/AttachSegment.h"

#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/SegmentedControl.h"

namespace varko {

void AttachSegment::Load(const SceneValues& v) { _segmentPath = ReadString(v, "segmentObject", _segmentPath); }

void AttachSegment::Awake() {
  if (!_segmentPath.empty())
    if (Object* o = ResolveObjectPath(object(), _segmentPath)) _segment = o->handle();
  auto* button = GetComponent<Button>();
  if (!button) return;
  // The listener holds a handle, not a raw pointer, so a click that outlives this component does
  // nothing.
  auto self = handleAs<AttachSegment>();
  button->onClick.AddPersistentListener([self] {
    if (auto* s = self.Get()) s->Select();
  });
}

void AttachSegment::Select() {
  Object* seg = _segment.Get();
  if (!seg) return;
  if (auto* control = seg->GetComponentInParent<SegmentedControl>()) control->SelectSegment(seg);
}

}  // namespace varko
