#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/ObjectList.h"
#include "core/model/VehicleCellDetails.h"
#include "core/ui/ControllerBase.h"
#include "home/search/SearchController.h"
#include "home/search/SearchLink.h"

namespace varko {

class InterfaceManager;
class SearchResultView;

// The work of the result list "SearchResult": opened with the ids of the last count (the typed
// hand-off), it asks for the list entries a page at a time through the search screen's
// controller and hands its lists to the vehicle page.
class SearchResultController : public Controller<SearchResultView> {
 public:
  static constexpr const char* SCREEN = "SearchResult";

  // Hands the count's ids to the result list (the same object, consumed page by page), then
  // opens it over the search screen (history recorded).
  static void Open(InterfaceManager& navigator, std::shared_ptr<DatabaseModel::ObjectList> ids);

  bool Bind();
  SearchController* search() const { return _search.controller(); }
  std::string Translate(const std::string& key) const;
  int FiltersCount() const;
  std::vector<std::string> FilterNames() const;
  // Asks for the entries of one page; the answers run only while this controller lives.
  void RequestPage(const DatabaseModel::ObjectList& page, SearchController::OnVehicles onResponse,
                   SearchController::OnError onError);
  // The vehicle page pages on through these objects (not copies).
  void HandOver(const std::shared_ptr<DatabaseModel::VehiclesList>& list,
                const std::shared_ptr<DatabaseModel::ObjectList>& ids);
  void AddTextureToUnload();
  void ResetTexturesToUnload();

 private:
  SearchLink _search;
};

}  // namespace varko
