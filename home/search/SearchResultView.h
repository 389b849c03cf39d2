#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/ObjectList.h"
#include "core/model/VehicleCellDetails.h"
#include "core/ui/VehicleListScreen.h"
#include "core/ui/ViewBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchResultController.h"
#include "platform/runtime/Task.h"

namespace varko {

class Button;
class RecyclingListView;
class Text;

// The screen "SearchResult": the matching vehicles, fetched 20 at a time as the buyer scrolls,
// the number found, the number of filters applied and their summary. Its requests and the hand-over
// to the vehicle page are its controller's.
class SearchResultView : public View<SearchResultController>, public VehicleListScreen {
 public:
  static constexpr int vehiclesToLoad = 20;
  static constexpr float LOAD_MORE_POSITION = 0.9f;
  static constexpr double RETRY_SECONDS = 1.0;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  // The first `vehiclesToLoad` pending ids (all when fewer remain), removed from `ids`.
  static DatabaseModel::ObjectList TakePage(DatabaseModel::ObjectList& ids);
  // The header text for n filters.
  std::string FiltersHeader(int n) const;
  void GetResultVehicles(DatabaseModel::ObjectList page, bool firstTime);
  // The scroll position report of the list.
  void OnScroll(float y);

  const DatabaseModel::VehicleCellDetails* CellRecord(int index) const override;
  void AddTextureToUnload() override;

  std::shared_ptr<DatabaseModel::VehiclesList> vehicleList = std::make_shared<DatabaseModel::VehiclesList>();
  // Set by the hand-off (SearchResultController::Open).
  std::shared_ptr<DatabaseModel::ObjectList> vehicle_ids = std::make_shared<DatabaseModel::ObjectList>();
  bool loading() const { return _loading; }
  RecyclingListView* list() const { return _list; }
  // The summary rows made at the last opening.
  const std::vector<Object*>& filterRows() const { return _filterRows; }

 private:
  void Initialize();
  void OnPage(int generation, const DatabaseModel::ObjectList& page, bool firstTime, bool ok,
              const DatabaseModel::VehiclesList* list);
  void OnPageError(int generation, const DatabaseModel::ObjectList& page, bool firstTime);
  Task RetryPage(DatabaseModel::ObjectList page, bool firstTime, double seconds);

  bool _loading = false;
  // Counts the openings with a new result; pages asked for an earlier one are dropped.
  int _generation = 0;
  RetryBackoff _unreadable{0.5};
  DatabaseModel::ObjectList _pendingPage;
  // How far the list was scrolled when the screen closed; a return from a vehicle comes back there.
  float _returnOffset = 0;
  Object* _filtersContainer = nullptr;
  Text* _showFiltersText = nullptr;
  Object* _upParent = nullptr;
  Object* _downParent = nullptr;
  Text* _titleText = nullptr;
  RecyclingListView* _list = nullptr;
  Object* _loadingIndicator = nullptr;
  Object* _connectionErrorWindow = nullptr;
  std::vector<Object*> _filterRows;
};

}  // namespace varko
