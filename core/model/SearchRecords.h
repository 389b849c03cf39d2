/*
 * Holds the records of the vehicle search: the values a category offers and the ids the user has
 * selected. SearchValue is the common element of the offered lists, while ActiveSearchValues keeps
 * bare ids plus the names to show. The two sides are linked by id and by category name only, and
 * no code here checks that a selected id is still offered. As with the other records, Fields()
 * describes the members to the JSON mapping.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/model/JsonMapping.h"

namespace DatabaseModel {

// One selectable value of a search or catalogue category.
struct SearchValue {
  // An id has meaning within its category: the lists are separate, so the same number may occur in
  // several of them.
  int id = 0;
  int quantity = 0;
  std::string nome;
  bool garantia_pavento = false;
  bool garantia_premium_pavento = false;
  std::string motor;
  bool active = false;

  // Returns a reference into this record, so it must not outlive the record or be kept across a
  // change of the vector holding it.
  const std::string& GetNome() const { return nome; }

  static constexpr auto Fields() {
    using Self = SearchValue;
    return std::tuple{VARKO_FIELD(id),    VARKO_FIELD(quantity),
                      VARKO_FIELD(nome),  VARKO_FIELD(garantia_pavento),
                      VARKO_FIELD(garantia_premium_pavento), VARKO_FIELD(motor),
                      VARKO_FIELD(active)};
  }
};

// One category on its own, as an object around the list; FullSearchCategory holds the same lists
// directly.
struct SearchCategory {
  std::vector<SearchValue> values;

  static constexpr auto Fields() {
    using Self = SearchCategory;
    return std::tuple{VARKO_FIELD(values)};
  }
};

// Every category of the search with its values (there is no list for the style category).
struct FullSearchCategory {
  // There are 17 lists here against 18 in ActiveSearchValues, and the warranty list sits at
  // another place, so pair the two records by name and not by position.
  std::vector<SearchValue> brand_category;
  std::vector<SearchValue> model_category;
  std::vector<SearchValue> year_category;
  std::vector<SearchValue> value_category;
  std::vector<SearchValue> gearbox_category;
  std::vector<SearchValue> version_category;
  std::vector<SearchValue> km_category;
  std::vector<SearchValue> color_category;
  std::vector<SearchValue> fuel_category;
  std::vector<SearchValue> single_owner_category;
  std::vector<SearchValue> armored_category;
  std::vector<SearchValue> factory_warranty_category;
  std::vector<SearchValue> ipva_category;
  std::vector<SearchValue> varko_warranty_category;
  std::vector<SearchValue> security_category;
  std::vector<SearchValue> technology_category;
  std::vector<SearchValue> comfort_category;

  static constexpr auto Fields() {
    using Self = FullSearchCategory;
    return std::tuple{VARKO_FIELD(brand_category),        VARKO_FIELD(model_category),
                      VARKO_FIELD(year_category),         VARKO_FIELD(value_category),
                      VARKO_FIELD(gearbox_category),      VARKO_FIELD(version_category),
                      VARKO_FIELD(km_category),           VARKO_FIELD(color_category),
                      VARKO_FIELD(fuel_category),         VARKO_FIELD(single_owner_category),
                      VARKO_FIELD(armored_category),      VARKO_FIELD(factory_warranty_category),
                      VARKO_FIELD(ipva_category),         VARKO_FIELD(varko_warranty_category),
                      VARKO_FIELD(security_category),     VARKO_FIELD(technology_category),
                      VARKO_FIELD(comfort_category)};
  }
};

// The active search filters: the selected value ids of each category, then their display names.
struct ActiveSearchValues {
  // An empty list means that nothing is selected in that category. Nothing removes duplicates, so
  // an id added twice is counted twice.
  std::vector<int> brand;
  std::vector<int> model;
  std::vector<int> style;
  std::vector<int> year;
  std::vector<int> value;
  std::vector<int> gearbox;
  std::vector<int> version;
  std::vector<int> km;
  std::vector<int> color;
  std::vector<int> fuel;
  std::vector<int> single_owner;
  std::vector<int> armored;
  std::vector<int> factory_warranty;
  std::vector<int> ipva;
  std::vector<int> security;
  std::vector<int> technology;
  std::vector<int> comfort;
  std::vector<int> varko_warranty;
  // Filled separately from the ids: nothing here updates one when the other changes, so code that
  // adds or removes a filter has to change both.
  std::vector<std::string> names;

  // The number of selected ids over the 18 id lists; `names` is not counted.
  int getFiltersCount() const;
  // Gives the stored names without a copy; the reference follows later changes and ends with this
  // object.
  const std::vector<std::string>& getFiltersNames() const { return names; }

  static constexpr auto Fields() {
    using Self = ActiveSearchValues;
    // A new category needs an entry here and in the list of getFiltersCount(), or it is left out
    // of the mapping or of the count.
    return std::tuple{VARKO_FIELD(brand),        VARKO_FIELD(model),      VARKO_FIELD(style),
                      VARKO_FIELD(year),         VARKO_FIELD(value),      VARKO_FIELD(gearbox),
                      VARKO_FIELD(version),      VARKO_FIELD(km),         VARKO_FIELD(color),
                      VARKO_FIELD(fuel),         VARKO_FIELD(single_owner), VARKO_FIELD(armored),
                      VARKO_FIELD(factory_warranty), VARKO_FIELD(ipva),   VARKO_FIELD(security),
                      VARKO_FIELD(technology),   VARKO_FIELD(comfort),    VARKO_FIELD(varko_warranty),
                      VARKO_FIELD(names)};
  }
};

}  // namespace DatabaseModel
