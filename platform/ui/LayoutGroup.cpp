/*
 * Measures and places the children of a row or column. The base class selects the children that
 * take part and writes their rect transforms, while the derived class works on one axis at a time:
 * Totals adds sizes up along the stacking axis and takes the largest across it, and Place divides
 * a given size among the children. Widths are settled before heights, both when measuring and in
 * Arrange, because they serve as hints for the heights. Child sizes come from LayoutEngine, which
 * can call back into a nested group.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/SceneRead.h"

namespace varko {

namespace {
TextAnchor ReadAnchor(const SceneValues& v, const char* key, TextAnchor fallback) {
  return ReadEnum(v, key, fallback,
                  {{"UpperLeft", TextAnchor::UpperLeft},
                   {"UpperCenter", TextAnchor::UpperCenter},
                   {"UpperRight", TextAnchor::UpperRight},
                   {"MiddleLeft", TextAnchor::MiddleLeft},
                   {"MiddleCenter", TextAnchor::MiddleCenter},
                   {"MiddleRight", TextAnchor::MiddleRight},
                   {"LowerLeft", TextAnchor::LowerLeft},
                   {"LowerCenter", TextAnchor::LowerCenter},
                   {"LowerRight", TextAnchor::LowerRight}});
}
}  // namespace

void LayoutGroup::Load(const SceneValues& v) {
  // A number sets all four sides and an object sets them one by one; any other kind of value
  // leaves the padding unchanged.
  if (auto it = v.find("padding"); it != v.end()) {
    if (it->is_number()) {
      float p = it->get<float>();
      padding = {p, p, p, p};
    } else if (it->is_object()) {
      padding.left = ReadFloat(*it, "left", padding.left);
      padding.right = ReadFloat(*it, "right", padding.right);
      padding.top = ReadFloat(*it, "top", padding.top);
      padding.bottom = ReadFloat(*it, "bottom", padding.bottom);
    }
  }
  childAlignment = ReadAnchor(v, "childAlignment", childAlignment);
}

std::vector<Object*> LayoutGroup::LayoutChildren() const {
  std::vector<Object*> out;
  for (auto& ch : object().children()) {
    if (!ch->activeSelf() || ch->destroyed()) continue;
    // The ignore flag counts only while its element is enabled. Skipped children keep their own
    // anchors and position.
    if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(ch.get());
  }
  return out;
}

// Here pos is the distance from the parent's left or top edge to the child's near edge, and a
// negative size keeps the child's sizeDelta. Both anchors go to that edge, which makes sizeDelta
// the full size.
void LayoutGroup::SetChildAlongAxis(Object& child, int axis, float pos, float size) {
  auto& rt = child.rect();
  if (axis == 0) {
    rt.anchorMin.x = rt.anchorMax.x = 0;
    if (size >= 0) rt.sizeDelta.x = size;
    rt.anchoredPosition.x = pos + rt.sizeDelta.x * rt.pivot.x;
  } else {
    rt.anchorMin.y = rt.anchorMax.y = 1;
    if (size >= 0) rt.sizeDelta.y = size;
    // Positions run downwards but y points up, hence the signs: pos 10, height 40 and pivot 0.5
    // give -30.
    rt.anchoredPosition.y = -pos - rt.sizeDelta.y * (1 - rt.pivot.y);
  }
}

// Relies on the enum running row by row in threes. Value 5 gives 5 % 3 = 2, so 1.0 across, and 5 /
// 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void HorizontalOrVerticalLayoutGroup::Load(const SceneValues& v) {
  LayoutGroup::Load(v);
  spacing = ReadFloat(v, "spacing", spacing);
  childControlWidth = ReadBool(v, "childControlWidth", childControlWidth);
  childControlHeight = ReadBool(v, "childControlHeight", childControlHeight);
  childForceExpandWidth = ReadBool(v, "childForceExpandWidth", childForceExpandWidth);
  childForceExpandHeight = ReadBool(v, "childForceExpandHeight", childForceExpandHeight);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(LayoutEngine& engine, Object& child,
                                                                                    int axis, float widthHint) const {
  Sizes s{};
  if (!controls(axis)) {
    // With equal minimum and preferred sizes, a child the group does not control is not shrunk
    // when space is short.
    s.min = s.preferred = axis == 0 ? child.rect().sizeDelta.x : child.rect().sizeDelta.y;
    s.flexible = 0;
  } else {
    s.min = engine.MinSize(child, axis, widthHint);
    s.preferred = std::max(s.min, engine.PreferredSize(child, axis, widthHint));
    s.flexible = engine.FlexibleSize(child, axis);
  }
  // Force expand gives a weight of at least 1 even to an uncontrolled child, which then gets a
  // larger slot but keeps its own size.
  if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(LayoutEngine& engine,
                                                                                const std::vector<Object*>& kids,
                                                                                int axis,
                                                                                const std::vector<float>& hints) const {
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // True when the axis is the one the children are stacked along: height in a column, width in a
  // row.
  bool main = (axis == 1) == _vertical;
  Sizes t{0, 0, 0};
  for (size_t i = 0; i < kids.size(); ++i) {
    Sizes s = ChildSizes(engine, *kids[i], axis, i < hints.size() ? hints[i] : 0);
    if (main) {
      t.min += s.min;
      t.preferred += s.preferred;
      t.flexible += s.flexible;
    } else {
      t.min = std::max(t.min, s.min);
      t.preferred = std::max(t.preferred, s.preferred);
      t.flexible = std::max(t.flexible, s.flexible);
    }
  }
  // Spacing goes between neighbours, so an empty group measures just its padding. Widths 50 and 70
  // with spacing 10 and padding 5 on each side total 140.
  if (main && kids.size() > 1) {
    t.min += spacing * static_cast<float>(kids.size() - 1);
    t.preferred += spacing * static_cast<float>(kids.size() - 1);
  }
  t.min += pad;
  t.preferred += pad;
  return t;
}

HorizontalOrVerticalLayoutGroup::Placement HorizontalOrVerticalLayoutGroup::Place(LayoutEngine& engine,
                                                                                  const std::vector<Object*>& kids,
                                                                                  int axis, float size,
                                                                                  const std::vector<float>& hints) const {
  Placement out;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float start = axis == 0 ? padding.left : padding.top;
  float inner = size - pad;
  float align = AlignmentOnAxis(axis);
  bool main = (axis == 1) == _vertical;
  auto hint = [&](size_t i) { return i < hints.size() ? hints[i] : 0.0f; };
  if (!main) {
    for (size_t i = 0; i < kids.size(); ++i) {
      Sizes s = ChildSizes(engine, *kids[i], axis, hint(i));
      // With size 200, padding 10 on each side and preferred 80, a flexible child gets the inner
      // 180 and any other gets 80. A child whose minimum exceeds the inner size overflows. The
      // inner max keeps the upper bound from falling below the lower one, which std::clamp
      // requires.
      float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
      float offset = start + (size - (required + pad)) * align;
      float own = axis == 0 ? kids[i]->rect().sizeDelta.x : kids[i]->rect().sizeDelta.y;
      if (controls(axis)) {
        out.pos.push_back(offset);
        out.size.push_back(required);
      } else {
        // An uncontrolled child is aligned a second time, inside its slot.
        out.pos.push_back(offset + (required - own) * align);
        out.size.push_back(own);
      }
    }
    return out;
  }
  Sizes total = Totals(engine, kids, axis, hints);
  float pos = start;
  float flexMul = 0;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // With no flexible child the whole run shifts by the alignment; otherwise the surplus is
    // shared by weight. A surplus of 100 with weights 1 and 3 adds 25 and 75.
    if (total.flexible == 0) pos = start + surplus * align;
    else flexMul = surplus / total.flexible;
  }
  float lerp = 0;
  // Short space moves all children from preferred towards minimum by the same fraction: minimum
  // 100, preferred 200 and size 150 give 0.5. Below the minimum it stays 0 and the children
  // overflow. The test avoids dividing by zero.
  if (total.min != total.preferred) lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (size_t i = 0; i < kids.size(); ++i) {
    Sizes s = ChildSizes(engine, *kids[i], axis, hint(i));
    float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMul;
    float own = axis == 0 ? kids[i]->rect().sizeDelta.x : kids[i]->rect().sizeDelta.y;
    if (controls(axis)) {
      out.pos.push_back(pos);
      out.size.push_back(childSize);
    } else {
      out.pos.push_back(pos + (childSize - own) * align);
      out.size.push_back(own);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child still uses up
    // its share.
    pos += childSize + spacing;
  }
  return out;
}

std::vector<float> HorizontalOrVerticalLayoutGroup::WidthHints(LayoutEngine& engine, const std::vector<Object*>& kids,
                                                                float width) const {
  // A trial horizontal placement that writes no rects; the widths come back in the order of kids,
  // as Totals expects.
  return Place(engine, kids, 0, width, {}).size;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(LayoutEngine& engine, int axis, float width) {
  auto kids = LayoutChildren();
  if (axis == 0) return Totals(engine, kids, 0, {}).preferred;
  // Height depends on the width each child would get, so the width is divided first.
  return Totals(engine, kids, 1, WidthHints(engine, kids, width)).preferred;
}

float HorizontalOrVerticalLayoutGroup::MinSize(LayoutEngine& engine, int axis, float width) {
  auto kids = LayoutChildren();
  if (axis == 0) return Totals(engine, kids, 0, {}).min;
  return Totals(engine, kids, 1, WidthHints(engine, kids, width)).min;
}

void HorizontalOrVerticalLayoutGroup::Arrange(LayoutEngine& engine, Vec2 size) {
  auto kids = LayoutChildren();
  Placement x = Place(engine, kids, 0, size.x, {});
  for (size_t i = 0; i < kids.size(); ++i) SetChildAlongAxis(*kids[i], 0, x.pos[i], controls(0) ? x.size[i] : -1);
  // Uses the widths just placed as hints, so heights are measured for the same widths the children
  // now have.
  Placement y = Place(engine, kids, 1, size.y, x.size);
  for (size_t i = 0; i < kids.size(); ++i) SetChildAlongAxis(*kids[i], 1, y.pos[i], controls(1) ? y.size[i] : -1);
}

}  // namespace varko
