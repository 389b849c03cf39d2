#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ObjectList.h"
#include "core/model/SearchRecords.h"
#include "core/model/ServerEnums.h"
#include "core/model/VehicleCellDetails.h"
#include "core/net/RetryBackoff.h"
#include "core/net/SqlParameters.h"
#include "core/net/Reply.h"
#include "core/ui/ControllerBase.h"

namespace varko {

class SearchView;

// Everything the vehicle search knows: the vocabulary of every filter category with its counts,
// the filters switched on with their labels, and every request the search sends.
class SearchController : public Controller<SearchView> {
 public:
  using Category = DatabaseModel::SearchCategoryType;
  using Values = std::vector<DatabaseModel::SearchValue>;

  // The search screen, under which every search page opens.
  static constexpr const char* SCREEN = "Search";

  enum class SearchCellType : int { Checkbox = 0, Radio = 1, Number = 2, Range = 3, Options = 4 };

  // Kind and description of a filter row.
  struct SearchCellInfo {
    std::string titleKey;
    SearchCellType type = SearchCellType::Checkbox;
    Category searchCategory = Category::Null;
    Category parentCategory = Category::Null;
    Category childCategory = Category::Null;
  };

  // The requests of the search.
  enum class Operation { FullSearchCategoryInfo, Optionals, SearchInfo, Vehicles, Models, Versions };
  static const char* Endpoint(Operation op);

  static constexpr int PRICE_MAX = 300000;
  static constexpr int KM_MAX = 100000;
  static constexpr int TEXTURES_PER_CLEAN = 50;
  // The longest a page keeps the loading overlay up for a request that keeps failing; then the
  // overlay goes and a late answer changes the data but no longer moves the buyer on.
  static constexpr double OVERLAY_LIMIT_SECONDS = 10;

  using OnList = std::function<void(bool, const DatabaseModel::ObjectList*)>;
  using OnVehicles = std::function<void(bool, const DatabaseModel::VehiclesList*)>;
  using OnError = std::function<void(const std::string&)>;

  DatabaseModel::FullSearchCategory fullSearchCategory;
  DatabaseModel::ActiveSearchValues activeSearch;
  bool searchUpdated = false;
  // Set when the last list-category load or refresh failed for the connection or the server; its
  // retry runs with a growing wait, and the search screen stops waiting for it.
  bool vocabularyFailed = false;
  int texturesToUnload = 0;

  // Builds the labels, empties the filters and the vocabulary and starts the first load.
  void Init();
  bool initialized() const { return _initialized; }
  void ClearSearch();

  // The category's values list (the controller's own), or nullptr for Style and Null.
  Values* GetCategory(Category type);
  std::vector<int>* GetActiveIds(Category type);
  Values GetActiveValuesOfCategory(Category type);
  static Values GetActiveSearchValuesOfSpecificCategory(const Values& list);
  // The upper-cased names of the category's active values, in list order, joined by ", ".
  std::string ActiveNamesSummary(Category type);
  const std::vector<std::string>& GetActiveFiltersName() const { return activeSearch.names; }

  void AddActiveValue(Category type, const DatabaseModel::SearchValue& value);
  void RemoveActiveValue(Category type, const DatabaseModel::SearchValue& value);
  void RemoveAllActiveValues(Category type);
  void SetActiveRangeValues(Category type, const DatabaseModel::SearchValue& minValue,
                            const DatabaseModel::SearchValue& maxValue);

  void InitCheckboxAndRadioCategories();
  void RefreshCheckboxAndRadioCategories();
  void RefreshCategory(Category type, std::function<void()> onFinishRefresh);
  void RefreshOptionalCategories(std::function<void()> onResponse);
  void InitRangeOrNumberCategories();

  void getSearchInfo(OnList onResponse, OnError onError);
  void getSearchResults(OnVehicles onResponse, OnError onError, const DatabaseModel::ObjectList& vehicleIds);

  void AddTextureToUnload();
  void ResetTexturesToUnload() { texturesToUnload = 0; }

  // The label text of a category ("brand:  " etc.); the lower bound's for Value and Km, the upper
  // bound's with `upper`.
  std::string Label(Category type, bool upper = false) const;
  // The bound with one "." before its last three digits when it has more than three.
  static std::string ThousandsMark(long long value);
  // The text of a price bound in the labels: pt-BR currency without decimals, "R$" replaced by
  // the country's "currency-label".
  std::string PriceText(long long value) const;

  // The form fields of a request, in the order they travel. `extra` is "get_names" for the
  // vocabulary load and the page JSON for the vehicles request.
  SqlParameters Fields(Operation op, const std::string& extra = "") const;
  // The "vehicle_ids" JSON of one page.
  static std::string PageJson(const std::vector<int>& ids);

  // Merges of a reply into a stored list.
  static void RefreshSimpleSpecificCategory(Values& stored, const Values& reply);
  static void RefreshSpecificCategory(Values& stored, const Values& reply, const std::vector<int>& activeIds);

  std::string Translate(const std::string& key) const;
  DatabaseModel::CountryCode Country() const;

  // The backoffs of the retried requests (read by tests).
  RetryBackoff vocabularyBackoff{0.5}, childBackoff{0.5}, optionalBackoff{0.5};

 private:
  // Every search request is bound to this controller: the search pages open over the search
  // screen, so their replies arrive while the search is open and are dropped once it has closed.
  void OnEnable() override;
  void Send(Operation op, const std::string& extra, OnReply onReply);
  void LoadFullCategories(bool getNames);
  void RetryLater(RetryBackoff& backoff, std::function<void()> again);
  static void Remove(std::vector<std::string>& names, const std::string& text);
  static void RemoveId(std::vector<int>& ids, int id);

  bool _initialized = false;
  // Counts the vocabulary loads; a reply to an earlier one is dropped after a clear.
  int _vocabularyGeneration = 0;
  // A vocabulary load is out (its reply not yet in); the complete vocabulary (names included)
  // has arrived since the last clear.
  bool _vocabularyInFlight = false;
  bool _namesLoaded = false;
  std::array<std::string, 19> _labels{};
};

}  // namespace varko
