/*
 * Turns the layout into one scroll threshold per section and uses these in both directions. A
 * button press starts a glide to its section's threshold, while scrolling by hand asks the page's
 * rule which segment the position belongs to and moves the highlight there. The bridge's
 * WasClicked flag keeps the two apart: it is set when a glide starts and cleared when it ends.
 * Thresholds are computed again before each use, after the bottom padding has been adjusted, so
 * they follow layout changes.
 */
#include "home/info/SectionPage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ui/ViewBase.h"
#include "core/ui/widgets/SegmentCallButtonClick.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollTweener.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/UiSystem.h"

namespace varko {

namespace SectionRules {

float Threshold(float sectionAnchoredY, float contentHeight, float viewHeight) {
  const float range = contentHeight - viewHeight;
  // Written as a negation so that NaN is caught along with zero and negative ranges.
  if (!(range > 0) || !std::isfinite(range)) return 1;
  // With content 3000 high, a view of 1000 and a section at -500 this is 1 - 500 / 2000 = 0.75. A
  // section further down than the range gives a negative value, which scrolling can't reach.
  return 1 - std::fabs(sectionAnchoredY) / range;
}

namespace {
// The first line whose condition holds and whose segment differs from the current one.
std::optional<int> FirstNew(int current, std::initializer_list<std::pair<bool, int>> lines) {
  for (const auto& [holds, segment] : lines) {
    // A line that names the current segment is passed over and the search goes on.
    if (holds && segment != current) return segment;
  }
  return std::nullopt;
}
}  // namespace

std::optional<int> HowToSegment(float y, const std::vector<float>& t, int current) {
  if (t.size() < 4) return std::nullopt;
  // With thresholds 1, 0.7, 0.4 and 0.1, y = 0.5 lies between the third and the second and gives
  // segment 1, while y = 0.05 gives 3. The first threshold is not needed, as everything above the
  // second belongs to segment 0.
  return FirstNew(current, {{y > t[1], 0}, {y < t[3], 3}, {t[3] < y && y < t[2], 2}, {t[2] < y && y < t[1], 1}});
}

std::optional<int> AboutSegment(float y, const std::vector<float>& t, int current, bool foundersHidden) {
  if (t.size() < 3) return std::nullopt;
  // Each segment highlights its own section; without the founders only about and photos remain.
  if (foundersHidden) return FirstNew(current, {{y < t[2], 2}, {y > t[2], 0}});
  return FirstNew(current, {{y > t[1], 0}, {y < t[2], 2}, {t[2] < y && y < t[1], 1}});
}

}  // namespace SectionRules

// Each call adds listeners and removes none, so a page calls this once.
bool SectionPage::Wire(ViewBase& view, const std::vector<std::string>& buttonPaths,
                       const std::vector<std::string>& sectionPaths, Rule rule) {
  _page = view.gameObject()->handle();
  _rule = std::move(rule);
  Object* segmented = view.FindChildObject("SegmentedControl");
  Object* scrollView = view.FindChildObject("ScrollView");
  Object* content = view.FindChildObject("ScrollView/Viewport/Content");
  // Leaving here keeps the part handles unset, so later calls such as ResetToTop find no content
  // and do nothing.
  if (!segmented || !scrollView || !content) return false;
  _segmented = segmented->handle();
  _scrollView = scrollView->handle();
  _content = content->handle();
  _sections.clear();
  for (const std::string& path : sectionPaths) {
    Object* section = view.FindChildObject(path);
    // A missing section still takes its place with an empty handle, otherwise the later sections
    // would no longer match their buttons.
    _sections.push_back(section ? section->handle() : Handle<Object>());
  }
  ComputeThresholds();
  _endOfTween = false;
  // The listeners reach this helper only while the page's object lives; the view owns the helper.
  auto page = _page;
  auto alive = [page, this]() -> SectionPage* { return page.Get() ? this : nullptr; };
  for (size_t i = 0; i < buttonPaths.size(); ++i) {
    Button* button = view.FindChild<Button>(buttonPaths[i]);
    if (!button) continue;
    button->onClick.AddListener([alive, i] {
      if (SectionPage* self = alive()) self->GoToSection(static_cast<int>(i));
    });
  }
  if (auto* tweener = scrollView->GetComponent<ScrollTweener>()) {
    tweener->onTweenEnd.AddListener([alive] {
      if (SectionPage* self = alive()) self->OnTweenEnd();
    });
  }
  if (ScrollRect* s = scroll()) {
    s->onValueChanged.AddListener([alive](Vec2 position) {
      if (SectionPage* self = alive()) self->OnScroll(position.y);
    });
  }
  return true;
}

ScrollRect* SectionPage::scroll() const {
  Object* o = _scrollView.Get();
  return o ? o->GetComponent<ScrollRect>() : nullptr;
}

SegmentedControl* SectionPage::segmentedControl() const {
  Object* o = _segmented.Get();
  return o ? o->GetComponent<SegmentedControl>() : nullptr;
}

SegmentCallButtonClick* SectionPage::bridge() const {
  Object* o = _segmented.Get();
  return o ? o->GetComponent<SegmentCallButtonClick>() : nullptr;
}

void SectionPage::KeepSectionsReachable() {
  Object* content = _content.Get();
  Object* scrollView = _scrollView.Get();
  Object* last = _sections.empty() ? nullptr : _sections.back().Get();
  auto* group = content ? content->GetComponent<LayoutGroup>() : nullptr;
  if (!group || !scrollView) return;
  // The last section that is shown (About hides its founders in one language).
  for (auto it = _sections.rbegin(); it != _sections.rend(); ++it) {
    Object* section = it->Get();
    if (section && section->activeSelf()) {
      last = section;
      break;
    }
  }
  if (!last) return;
  // The template's own padding is remembered the first time, with -1 meaning not read yet. It is
  // the lower limit, so repeated calls don't build on padding added earlier.
  if (_basePadding < 0) _basePadding = group->padding.bottom;
  UiSystem& ui = UiSystem::Of(content->runtime());
  // The heights and positions read below must come from a finished layout.
  ui.UpdateLayout();
  const float contentHeight = ui.layout().CanvasRect(*content).height;
  const float viewHeight = ui.layout().CanvasRect(*scrollView).height;
  // The height from the last section's top to the content's end, without padding. With content
  // 2000, padding 50 and the top at -1700 this is 250. A view of 1000 then wants 1000 - 250 + 8 =
  // 758, the content becomes 2708 high, and the section's threshold is 1 - 1700 / 1708, just above
  // 0 and so reachable.
  const float belowLastTop = contentHeight - group->padding.bottom - std::fabs(last->rect().anchoredPosition.y);
  // A little past the top, since a position exactly on a threshold selects nothing.
  const float wanted = std::max(_basePadding, viewHeight - belowLastTop + PAST_TOP);
  // Differences under half a unit are ignored, which spares a second layout pass on most scroll
  // events.
  if (std::fabs(wanted - group->padding.bottom) < 0.5f) return;
  group->padding.bottom = wanted;
  // The thresholds computed next need the content height with the new padding.
  ui.UpdateLayout();
}

const std::vector<float>& SectionPage::ComputeThresholds() {
  KeepSectionsReachable();
  // Sections that can't be found keep 1, the top position.
  _thresholds.assign(_sections.size(), 1.0f);
  Object* content = _content.Get();
  Object* scrollView = _scrollView.Get();
  if (!content || !scrollView) return _thresholds;
  const LayoutEngine& layout = UiSystem::Of(content->runtime()).layout();
  const float contentHeight = layout.CanvasRect(*content).height;
  const float viewHeight = layout.CanvasRect(*scrollView).height;
  for (size_t i = 0; i < _sections.size(); ++i) {
    if (Object* section = _sections[i].Get())
      _thresholds[i] = SectionRules::Threshold(section->rect().anchoredPosition.y, contentHeight, viewHeight);
  }
  return _thresholds;
}

void SectionPage::GoToSection(int index) {
  // Done before the index test, because the test and the target both use the fresh list.
  ComputeThresholds();
  if (index < 0 || index >= static_cast<int>(_thresholds.size())) return;
  Object* scrollView = _scrollView.Get();
  auto* tweener = scrollView ? scrollView->GetComponent<ScrollTweener>() : nullptr;
  if (!tweener) return;
  const float target = _thresholds[static_cast<size_t>(index)];
  // A segment tap reaches here twice (the segment's own click and the bridge's); the glide that
  // already runs to the same place goes on.
  if (tweener->isTweening() && _target == target) return;
  // The highlight is not moved by the scroll listener while a pick is being scrolled to.
  if (SegmentCallButtonClick* b = bridge()) b->WasClicked = true;
  // Remembered so that a repeated call for the same place can be recognised while the glide runs.
  _target = target;
  tweener->TweenVertical(target, TWEEN_SECONDS);
}

void SectionPage::OnTweenEnd() {
  if (SegmentCallButtonClick* b = bridge()) b->WasClicked = false;
  // Makes OnScroll drop the next event it would otherwise act on, so the glide's last movement
  // doesn't change the highlight just picked.
  _endOfTween = true;
  _target.reset();
}

void SectionPage::OnScroll(float y) {
  SegmentCallButtonClick* b = bridge();
  // Without the bridge there is no current index to compare with. While a glide runs, its scroll
  // events are ignored.
  if (!b || b->WasClicked) return;
  if (_endOfTween) {
    _endOfTween = false;
    return;
  }
  if (!_rule) return;
  // The position is judged against thresholds of the current layout, not those of the last press.
  std::optional<int> segment = _rule(y, ComputeThresholds(), b->CurrentIndex);
  if (!segment || *segment == b->CurrentIndex) return;
  SegmentedControl* control = segmentedControl();
  if (!control) return;
  // The control already shows this segment, so only the bridge's index has to catch up.
  if (control->selectedSegmentIndex() == *segment) {
    b->CurrentIndex = *segment;
    return;
  }
  // Must come before the selection, which would otherwise count as a pick and scroll the page.
  b->SetChangeOnlySegmented();
  control->SetSelectedSegmentIndex(*segment);
}

void SectionPage::ResetToTop() {
  // Moves the content directly, without a glide, and does nothing when the content is gone.
  if (Object* content = _content.Get()) content->rect().anchoredPosition = {0, 0};
}

}  // namespace varko
