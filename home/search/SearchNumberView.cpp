/*
 * Runs a pair of snapping wheels for price and another for mileage, and keeps the lower bound at
 * least one step below the upper. Opening binds the search controller; Initialize then shows the
 * block of the current category, resets its wheels where the clear flag asks for it and works out
 * the price limits. From then on Update compares the wheels' selected indices with the stored
 * ones, writes a changed bound into the category's first two values as index times STEP, and
 * passes the pair on through the controller. The stored indices are thus the record of what was
 * last taken.
 */
#include "home/search/SearchNumberView.h"

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/text/Localize.h"
#include "core/ui/InterfaceManager.h"
#include "home/search/SearchText.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/SnapScrollWheel.h"
#include "platform/ui/Text.h"

namespace varko {

namespace {

// The left and the right wheel of a block, in child order under its "Container".
std::pair<SnapScrollWheel*, SnapScrollWheel*> Wheels(Object* block) {
  std::vector<SnapScrollWheel*> found;
  if (Object* c = block ? block->Find("Container") : nullptr)
    for (const auto& child : c->children())
      if (auto* w = child->GetComponent<SnapScrollWheel>()) found.push_back(w);
  // A block with fewer than two wheels gives null in the free places, so the users of these
  // pointers check them.
  return {found.size() > 0 ? found[0] : nullptr, found.size() > 1 ? found[1] : nullptr};
}

Text* EntryLabel(SnapScrollWheel* wheel, int index) {
  Object* e = wheel ? wheel->entry(index) : nullptr;
  Object* t = e ? e->Find("Text") : nullptr;
  return t ? t->GetComponent<Text>() : nullptr;
}

void ShowEntryText(SnapScrollWheel* wheel, int index, bool shown) {
  Object* e = wheel ? wheel->entry(index) : nullptr;
  if (Object* t = e ? e->Find("Text") : nullptr) t->SetActive(shown);
}

// SyncValue also asks for the neighbour of the selected entry, which is -1 when the lower limit is
// 0, so an index outside the wheel is ignored here.
void SetEntryColour(SnapScrollWheel* wheel, int index, const char* style) {
  if (wheel && index >= 0 && index < wheel->itemCount())
    if (Text* t = EntryLabel(wheel, index)) t->SetStyleColor(style);
}

}  // namespace

// Counts in thousands with a dot as separator: index 3 gives "15.000", which matches 3 x STEP.
// Index 0 is handled apart, as it would otherwise read "0.000".
std::string SearchNumberView::EntryText(int index) { return index == 0 ? "0" : std::to_string(index * 5) + ".000"; }

bool SearchNumberView::EntryTextShown(SnapScrollWheel* wheel, int index) {
  Object* e = wheel ? wheel->entry(index) : nullptr;
  Object* t = e ? e->Find("Text") : nullptr;
  return t && t->activeSelf();
}

void SearchNumberView::OnInit() {
  _valueBlock = FindChildObject("SearchValueInputScroll");
  _kmBlock = FindChildObject("SearchKmInputScroll");
  std::tie(_valueLeft, _valueRight) = Wheels(_valueBlock);
  std::tie(_kmLeft, _kmRight) = Wheels(_kmBlock);
  _titleText = FindChild<Text>("TopBar/TitleText");
  // Makes the first opening for either category start from fresh wheel positions.
  clearValue = clearKm = true;
  for (SnapScrollWheel* w : {_valueLeft, _valueRight, _kmLeft, _kmRight}) {
    if (!w) continue;
    w->SetWrapAround(false);
    w->onScrolling.AddListener([this](int) {
      // A turn of one wheel switches both bounds on, since TakeRange passes them on as a pair. The
      // category is looked up at the time of the scroll because the same page serves price and
      // mileage.
      if (auto* c = category(); c && c->size() >= 2) (*c)[0].active = (*c)[1].active = true;
    });
  }
  if (auto* b = FindChild<Button>("SelectButton")) b->onClick.AddListener([this] { Select(); });
  if (auto* b = FindChild<Button>("TopBar/BackButton"))
    b->onClick.AddListener([this] { controller()->BackToSearch(); });
}

// Null while no search controller is bound. Callers also check for two values before they index
// the result.
std::vector<DatabaseModel::SearchValue>* SearchNumberView::category() {
  return controller()->Values(categoryType);
}

void SearchNumberView::OnOpened() {
  // Bind comes first, because Initialize returns at once without a search controller.
  controller()->Bind();
  Initialize();
}

void SearchNumberView::BuildValueWheels() {
  for (SnapScrollWheel* w : {_valueLeft, _valueRight}) {
    if (!w) continue;
    for (Object* e : w->CollectEntries()) {
      // Detached first, so that the old entries are out of the wheel before new ones go in,
      // whenever the destruction takes effect.
      e->SetParent(nullptr);
      runtime().Destroy(e);
    }
  }
  // Goes some steps past maxValue so that the upper limit has an entry to stand on. With maxValue
  // 50,000 the last i is 13 (65,000 - 15,000 = 50,000), which makes 14 entries. MAX_ENTRIES caps
  // the wheel at index 174, or 870,000. Both wheels get the same entries, so an index means the
  // same amount on either.
  for (int i = 0; i < MAX_ENTRIES && i * STEP - 15000 <= maxValue; ++i) {
    for (SnapScrollWheel* w : {_valueLeft, _valueRight}) {
      if (!w) continue;
      Object* viewport = w->object().Find("Viewport");
      Object* e = runtime().InstantiateTemplate("UI/SearchNumberIndex", viewport ? viewport : &w->object());
      if (!e) continue;
      e->SetName(std::to_string(i * 5));
      if (Object* t = e->Find("Text"))
        if (Text* text = t->GetComponent<Text>()) text->SetText(EntryText(i));
    }
  }
}

void SearchNumberView::Initialize() {
  SearchNumberController* c = controller();
  if (!c->search()) return;
  if (_titleText) _titleText->SetText(c->Translate("filter-by") + " " + searchtext::Lower(c->Translate(titleKey)));
  auto* cat = category();
  AppManager* app = this->app();
  LocalizationManager* l = app ? app->GetLocalizationManager() : nullptr;
  auto captions = [&](Object* block, const char* key) {
    const std::string text = l ? l->GetValueByCountry(key) : key;
    for (const char* path : {"TitleContainer/Left/Extra", "TitleContainer/Right/Extra"})
      if (Object* o = block ? block->Find(path) : nullptr) {
        if (auto* loc = o->GetComponent<Localize>())
          loc->SetRawText(text);
        else if (auto* t = o->GetComponent<Text>())
          t->SetText(text);
      }
  };
  if (categoryType == Category::Value) {
    if (_valueBlock) _valueBlock->SetActive(true);
    if (_kmBlock) _kmBlock->SetActive(false);
    // Bounds that arrived the wrong way round are put in order.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    if (clearValue) BuildValueWheels();
    int count = 0;
    // Entries outlive an opening unless a clear rebuilt them, so texts hidden under earlier limits
    // are shown again before the new limits hide theirs.
    for (SnapScrollWheel* w : {_valueLeft, _valueRight}) {
      if (!w) continue;
      count = static_cast<int>(w->CollectEntries().size());
      for (int i = 0; i < count; ++i) ShowEntryText(w, i, true);
    }
    // The lower limit is the highest step strictly below minValue, or 0. With minValue 12,000,
    // entries 0 and 1 are hidden because the step after each (5,000 and 10,000) is still below it,
    // and the limit becomes 2, which is 10,000.
    limitMinValueIndex = 0;
    for (int i = 0; i < count; ++i)
      if ((i + 1) * STEP < minValue) {
        ShowEntryText(_valueLeft, i, false);
        ShowEntryText(_valueRight, i, false);
        limitMinValueIndex = i + 1;
      }
    // The upper limit is the first step above maxValue, if the wheel reaches that far. With
    // maxValue 50,000 and 14 entries, 13 and 12 are hidden because the step before each is already
    // above it, and the limit becomes 11, which is 55,000.
    limitMaxValueIndex = count > 0 ? count - 1 : 0;
    for (int i = count - 1; i >= 0; --i)
      if ((i - 1) * STEP > maxValue) {
        ShowEntryText(_valueLeft, i, false);
        ShowEntryText(_valueRight, i, false);
        limitMaxValueIndex = i - 1;
      }
    // A range too narrow for two entries still leaves one step between the wheels.
    if (limitMaxValueIndex <= limitMinValueIndex) limitMaxValueIndex = std::min(limitMinValueIndex + 1, count - 1);
    // A choice from an earlier opening is kept while it respects the limit. Otherwise, or after a
    // clear, the stored index and the filter value move to the limit together, and the scroll that
    // follows brings the wheel into line, so SyncValue does not take the jump for a turn.
    if (minValueIndex < limitMinValueIndex || clearValue) {
      minValueIndex = limitMinValueIndex;
      if (cat && cat->size() >= 2) (*cat)[0].id = minValueIndex * STEP;
    }
    if (_valueLeft) _valueLeft->ScrollTo(minValueIndex, true);
    if (maxValueIndex > limitMaxValueIndex || clearValue) {
      maxValueIndex = limitMaxValueIndex;
      if (cat && cat->size() >= 2) (*cat)[1].id = maxValueIndex * STEP;
    }
    if (_valueRight) _valueRight->ScrollTo(maxValueIndex, true);
    // Lowered after both bounds are set, since the two tests above read it.
    clearValue = false;
    captions(_valueBlock, "currency-label");
  } else if (categoryType == Category::Km) {
    if (_kmBlock) _kmBlock->SetActive(true);
    if (_valueBlock) _valueBlock->SetActive(false);
    // The mileage entries are not built here; the wheels are used with the entries they already
    // hold, and the last of them becomes the upper bound after a clear.
    int count = 0;
    for (SnapScrollWheel* w : {_kmLeft, _kmRight})
      if (w) count = static_cast<int>(w->CollectEntries().size());
    if (clearKm) {
      minKmIndex = 0;
      maxKmIndex = count > 0 ? count - 1 : 0;
      if (_kmLeft) _kmLeft->ScrollTo(minKmIndex, true);
      if (_kmRight) _kmRight->ScrollTo(maxKmIndex, true);
      clearKm = false;
    }
    captions(_kmBlock, "distance-label");
  }
}

void SearchNumberView::Update() { SyncWheels(); }

void SearchNumberView::SyncWheels() {
  if (!controller()->search()) return;
  if (categoryType == Category::Value)
    SyncValue();
  else if (categoryType == Category::Km)
    SyncKm();
}

void SearchNumberView::Take() {
  controller()->TakeRange(categoryType);
}

void SearchNumberView::Colour(SnapScrollWheel* wheel, int selected) {
  if (!wheel) return;
  const int n = wheel->itemCount();
  for (int i = 0; i < n; ++i) SetEntryColour(wheel, i, i == selected ? "type2" : "type1");
}

void SearchNumberView::SyncValue() {
  if (!_valueLeft || !_valueRight) return;
  auto* cat = category();
  if (!cat || cat->size() < 2) return;
  // The left wheel is held from the lower limit to one below the upper, the right from one above
  // the lower to the upper: limits 2 and 11 allow 2 to 10 and 3 to 11. This comes before the
  // comparisons, so that an index beyond a limit does not reach the filters. selectedIndex is read
  // straight after ScrollTo, so the jump has to take effect at once.
  if (_valueLeft->selectedIndex() > limitMaxValueIndex - 1) _valueLeft->ScrollTo(limitMaxValueIndex - 1, true);
  if (_valueLeft->selectedIndex() < limitMinValueIndex) _valueLeft->ScrollTo(limitMinValueIndex, true);
  if (_valueRight->selectedIndex() < limitMinValueIndex + 1) _valueRight->ScrollTo(limitMinValueIndex + 1, true);
  if (_valueRight->selectedIndex() > limitMaxValueIndex) _valueRight->ScrollTo(limitMaxValueIndex, true);
  if (_valueLeft->selectedIndex() != minValueIndex) {
    minValueIndex = _valueLeft->selectedIndex();
    (*cat)[0].id = minValueIndex * STEP;
    // The right wheel is pushed ahead of the left. With the right at 6, turning the left to 8
    // moves the right to 9, giving 40,000 and 45,000. Storing the new right index here keeps the
    // next comparison from taking the same change twice.
    if (minValueIndex >= maxValueIndex) {
      _valueRight->ScrollTo(minValueIndex + 1, true);
      maxValueIndex = _valueRight->selectedIndex();
      (*cat)[1].id = maxValueIndex * STEP;
    }
    Take();
  }
  if (_valueRight->selectedIndex() != maxValueIndex) {
    maxValueIndex = _valueRight->selectedIndex();
    (*cat)[1].id = maxValueIndex * STEP;
    // The mirror case: with the left at 8, turning the right to 4 moves the left to 3, giving
    // 15,000 and 20,000.
    if (minValueIndex >= maxValueIndex) {
      _valueLeft->ScrollTo(maxValueIndex - 1, true);
      minValueIndex = _valueLeft->selectedIndex();
      (*cat)[0].id = minValueIndex * STEP;
    }
    Take();
  }
  // Colours are set after both comparisons, since either of them may have moved the other wheel.
  Colour(_valueLeft, _valueLeft->selectedIndex());
  Colour(_valueRight, _valueRight->selectedIndex());
  if (minValueIndex == limitMaxValueIndex - 1) {
    SetEntryColour(_valueLeft, minValueIndex, "type2");
    SetEntryColour(_valueLeft, minValueIndex + 1, "type1");
  }
  if (minValueIndex == limitMinValueIndex) {
    SetEntryColour(_valueLeft, minValueIndex, "type2");
    SetEntryColour(_valueLeft, minValueIndex - 1, "type1");
  }
  if (maxValueIndex == limitMinValueIndex + 1) {
    SetEntryColour(_valueRight, maxValueIndex, "type2");
    SetEntryColour(_valueRight, maxValueIndex - 1, "type1");
  }
  if (maxValueIndex == limitMaxValueIndex) {
    SetEntryColour(_valueRight, maxValueIndex, "type2");
    SetEntryColour(_valueRight, maxValueIndex + 1, "type1");
  }
}

void SearchNumberView::SyncKm() {
  if (!_kmLeft || !_kmRight) return;
  auto* cat = category();
  if (!cat || cat->size() < 2) return;
  // Mileage has no outer limits, so the ends of the wheel take their place: of n entries the left
  // may reach n - 2 and the right starts at 1. The count of the left wheel is used for both, so
  // the two must hold equally many entries. Fewer than two leave no room for a range.
  const int n = _kmLeft->itemCount();
  if (n < 2) return;
  if (_kmLeft->selectedIndex() > n - 2) _kmLeft->ScrollTo(n - 2, true);
  if (_kmRight->selectedIndex() < 1) _kmRight->ScrollTo(1, true);
  if (_kmLeft->selectedIndex() != minKmIndex) {
    minKmIndex = _kmLeft->selectedIndex();
    (*cat)[0].id = minKmIndex * STEP;
    // As with the price, a bound that meets or crosses the other pushes that wheel one step on,
    // and both stored indices are updated before the pair is taken.
    if (minKmIndex >= maxKmIndex) {
      _kmRight->ScrollTo(minKmIndex + 1, true);
      maxKmIndex = _kmRight->selectedIndex();
      (*cat)[1].id = maxKmIndex * STEP;
    }
    Take();
  }
  if (_kmRight->selectedIndex() != maxKmIndex) {
    maxKmIndex = _kmRight->selectedIndex();
    (*cat)[1].id = maxKmIndex * STEP;
    if (minKmIndex >= maxKmIndex) {
      _kmLeft->ScrollTo(maxKmIndex - 1, true);
      minKmIndex = _kmLeft->selectedIndex();
      (*cat)[0].id = minKmIndex * STEP;
    }
    Take();
  }
  Colour(_kmLeft, _kmLeft->selectedIndex());
  Colour(_kmRight, _kmRight->selectedIndex());
  if (minKmIndex == n - 2) {
    SetEntryColour(_kmLeft, minKmIndex, "type2");
    SetEntryColour(_kmLeft, n - 1, "type1");
  }
  if (maxKmIndex == 1) {
    SetEntryColour(_kmRight, 1, "type2");
    SetEntryColour(_kmRight, 0, "type1");
  }
}

void SearchNumberView::Select() {
  auto* cat = category();
  // Confirming makes the range count as chosen even if neither wheel was turned.
  if (cat && cat->size() >= 2) {
    (*cat)[0].active = (*cat)[1].active = true;
    if (categoryType == Category::Value || categoryType == Category::Km) controller()->TakeRange(categoryType);
  }
  // TakeRange marks the search screen itself when it writes a range; this mark also covers a
  // category without a pair of values.
  controller()->MarkForRefresh();
  controller()->BackToSearch();
}

}  // namespace varko
