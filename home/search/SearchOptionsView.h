#pragma once

#include <string>
#include <vector>

#include "core/ui/ViewBase.h"
#include "home/search/SearchOptionsController.h"

namespace varko {

class SearchCell;
class Text;

// The page "SearchOptions": one row per optional equipment category, each showing the names
// chosen and opening the category's list page. Each opening asks for the values' counts, through
// the page's controller.
class SearchOptionsView : public View<SearchOptionsController> {
 public:
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override {}

  // Set by the hand-off (SearchOptionsController::Open).
  std::string titleKey;
  std::vector<SearchCell*> searchCells;

 private:
  void OnRefreshed();
  Text* _titleText = nullptr;
  // Counts the openings; a reply asked for by an earlier one is dropped.
  int _opening = 0;
  bool _waiting = false;
};

}  // namespace varko
