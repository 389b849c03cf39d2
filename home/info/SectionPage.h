#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"

namespace varko {

class Button;
class Component;
class Object;
class ScrollRect;
class ScrollTweener;
class SegmentCallButtonClick;
class SegmentedControl;
class ViewBase;

// The rules that keep a page's segmented control in step with its scroll position.
namespace SectionRules {

// The vertical normalised position (1 = top) at which a section's top edge reaches the top of the
// view: 1 - |section's anchored y| / (content height - view height). Content that fits the view
// scrolls nowhere, so every section counts as at the top (1).
float Threshold(float sectionAnchoredY, float contentHeight, float viewHeight);

// The segment for position y on a four-section page (thresholds t0..t3 in section order), or none
// when y selects nothing new. Comparisons are strict: a position on a threshold selects nothing.
std::optional<int> HowToSegment(float y, const std::vector<float>& t, int current);
// The same for the three-section About page (about, founders, photos). With the founders section
// hidden only about (segment 0) and photos (segment 2) remain.
std::optional<int> AboutSegment(float y, const std::vector<float>& t, int current, bool foundersHidden);

}  // namespace SectionRules

// The section mechanism of a long page: one button per section scrolls smoothly to it, and
// scrolling by hand moves the segmented control's highlight to the section in view without
// scrolling. Found under the page's object: "SegmentedControl" (with its SegmentCallButtonClick)
// and "ScrollView" (with its ScrollTweener). The owning view keeps it; its listeners hold only
// handles, so nothing runs once the page is gone.
class SectionPage {
 public:
  using Rule = std::function<std::optional<int>(float y, const std::vector<float>& thresholds, int current)>;
  static constexpr float TWEEN_SECONDS = 1;
  static constexpr float PAST_TOP = 8;

  // Finds the parts and wires the section buttons, the end of tweens and the scroll listener.
  // False when a part is missing (the page then only scrolls by hand).
  bool Wire(ViewBase& view, const std::vector<std::string>& buttonPaths,
            const std::vector<std::string>& sectionPaths, Rule rule);

  // Room at the end of the content, so that the last section's top can reach the top of the view:
  // a page shorter than that could never scroll its last sections into place, and the highlight
  // could not reach them. Grows or shrinks the content's bottom padding; runs before each use.
  void KeepSectionsReachable();
  // Computes every section's threshold from the current layout.
  const std::vector<float>& ComputeThresholds();
  const std::vector<float>& thresholds() const { return _thresholds; }
  // A section button: glide to the section's threshold.
  void GoToSection(int index);
  void OnTweenEnd();
  void OnScroll(float y);
  // Puts the content back at its top.
  void ResetToTop();

  bool endOfTween() const { return _endOfTween; }
  ScrollRect* scroll() const;
  SegmentedControl* segmentedControl() const;
  SegmentCallButtonClick* bridge() const;

 private:
  Handle<Object> _page, _segmented, _scrollView, _content;
  std::vector<Handle<Object>> _sections;
  std::vector<float> _thresholds;
  Rule _rule;
  bool _endOfTween = false;
  float _basePadding = -1;
  std::optional<float> _target;
};

}  // namespace varko
