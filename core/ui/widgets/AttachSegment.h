#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace varko {

// Its object's button selects the segment `segmentObject` of the segmented control above it.
class AttachSegment : public Component {
 public:
  void Load(const SceneValues& v) override;
  Object* segmentObject() const { return _segment.Get(); }

 protected:
  void Awake() override;

 private:
  void Select();
  std::string _segmentPath;
  Handle<Object> _segment;
};

}  // namespace varko
