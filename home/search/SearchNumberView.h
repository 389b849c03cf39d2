#pragma once

#include <string>
#include <vector>

#include "core/ui/ViewBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchNumberController.h"

namespace varko {

class SnapScrollWheel;
class Text;

// The page "SearchNumber": two snapping wheels for the lower and the upper bound of the price
// or of the mileage, entry i standing for i x 5,000. Every turn goes into the filters at once,
// through the page's controller.
class SearchNumberView : public View<SearchNumberController> {
 public:
  using Category = SearchController::Category;

  static constexpr int STEP = 5000;
  static constexpr int MAX_ENTRIES = 175;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override {}
  void Initialize();
  void Select();

  // Set by the hand-off (SearchNumberController::Open).
  std::string titleKey;
  Category categoryType = Category::Null;
  int minValueIndex = 0, maxValueIndex = 0;
  int minKmIndex = 0, maxKmIndex = 0;
  // The outer price bounds of the last count.
  int minValue = 0, maxValue = 0;
  int limitMinValueIndex = 0, limitMaxValueIndex = 0;
  bool clearValue = true, clearKm = true;

  SnapScrollWheel* leftValueWheel() const { return _valueLeft; }
  SnapScrollWheel* rightValueWheel() const { return _valueRight; }
  SnapScrollWheel* leftKmWheel() const { return _kmLeft; }
  SnapScrollWheel* rightKmWheel() const { return _kmRight; }
  // Whether the entry's text shows (entries outside the limits keep theirs hidden).
  static bool EntryTextShown(SnapScrollWheel* wheel, int index);
  static std::string EntryText(int index);

  // One frame of the wheels' synchronisation (run by Update while the page shows).
  void SyncWheels();

 protected:
  void Update() override;

 private:
  void BuildValueWheels();
  void SyncValue();
  void SyncKm();
  void Take();
  void Colour(SnapScrollWheel* wheel, int selected);
  std::vector<DatabaseModel::SearchValue>* category();

  Object* _valueBlock = nullptr;
  Object* _kmBlock = nullptr;
  SnapScrollWheel* _valueLeft = nullptr;
  SnapScrollWheel* _valueRight = nullptr;
  SnapScrollWheel* _kmLeft = nullptr;
  SnapScrollWheel* _kmRight = nullptr;
  Text* _titleText = nullptr;
};

}  // namespace varko
