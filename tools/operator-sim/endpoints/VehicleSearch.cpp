/*
 * Answers searches over the sample vehicles of one country by running them through a fixed table
 * of categories. Each table row pairs a filter key and a reply list name with a selection mode and
 * a function that reads a vehicle's values, so matching and counting share one definition. A
 * search holds its filters as JSON; the private Matches checks one vehicle against the rows, and
 * the public calls build on it for result lists, price ranges and counts per value. CategoryList
 * takes its candidate values from the country's vocabulary, or from the vehicles for years, and
 * then counts over the vehicles that pass.
 */
#include "tools/operator-sim/endpoints/VehicleSearch.h"

#include "tools/operator-sim/SampleCatalogue.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <set>

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

// Any passes when one of the vehicle's values is among the selected ids, and All passes when the
// vehicle has every selected id. Range reads the selection by position, as lower bound and then
// upper bound.
enum class Mode { Any, All, Range };

// One search category: its filter key, its list in the vocabulary reply, how it selects and the
// values a vehicle has in it.
struct Category {
  const char* filter;
  const char* list;
  Mode mode;
  // A Range category must return at least one value, because Passes reads the first without
  // checking.
  std::function<std::vector<int>(const SampleVehicle&)> values;
};

int YesNo(bool yes) { return yes ? SampleCatalogue::YES : SampleCatalogue::NO; }

// A missing key yields 0, so such a vehicle passes an active filter only when 0 itself is
// selected.
std::function<std::vector<int>(const SampleVehicle&)> DetailsInt(const char* key) {
  return [key](const SampleVehicle& v) { return std::vector<int>{v.details.value(key, 0)}; };
}

std::function<std::vector<int>(const SampleVehicle&)> DetailsFlag(const char* key) {
  return [key](const SampleVehicle& v) { return std::vector<int>{YesNo(v.details.value(key, false))}; };
}

// Unlike DetailsInt this has no fallback for the list itself: the details must hold the key with a
// "values" array. An item without an id counts as 0.
std::function<std::vector<int>(const SampleVehicle&)> Items(const char* key) {
  return [key](const SampleVehicle& v) {
    std::vector<int> ids;
    for (const auto& item : v.details[key]["values"]) ids.push_back(item.value("id", 0));
    return ids;
  };
}

// Built once on the first call and never changed afterwards, so the pointers FindCategory returns
// stay valid. The row order also sets the key order of the replies, since ordered_json keeps
// insertion order.
const std::vector<Category>& Categories() {
  static const std::vector<Category> categories = {
      {"brand", "brand_category", Mode::Any, DetailsInt("marca_id")},
      {"model", "model_category", Mode::Any, DetailsInt("modelo_id")},
      {"year", "year_category", Mode::Any, DetailsInt("ano_modelo")},
      {"value", "value_category", Mode::Range, [](const SampleVehicle& v) { return std::vector<int>{v.Price()}; }},
      {"gearbox", "gearbox_category", Mode::Any, DetailsInt("cambio_id")},
      {"version", "version_category", Mode::Any, [](const SampleVehicle& v) { return std::vector<int>{v.versionId}; }},
      {"km", "km_category", Mode::Range, [](const SampleVehicle& v) { return std::vector<int>{v.Mileage()}; }},
      {"color", "color_category", Mode::Any, DetailsInt("cor_externa_id")},
      {"fuel", "fuel_category", Mode::Any, DetailsInt("combustivel_id")},
      {"single_owner", "single_owner_category", Mode::Any,
       [](const SampleVehicle& v) { return std::vector<int>{YesNo(v.singleOwner)}; }},
      {"armored", "armored_category", Mode::Any,
       [](const SampleVehicle& v) { return std::vector<int>{YesNo(v.armored)}; }},
      {"factory_warranty", "factory_warranty_category", Mode::Any, DetailsFlag("garantia")},
      {"ipva", "ipva_category", Mode::Any, [](const SampleVehicle& v) { return std::vector<int>{YesNo(v.ipvaPaid)}; }},
      {"varko_warranty", "varko_warranty_category", Mode::Any, DetailsFlag("garantia_varko")},
      {"security", "security_category", Mode::All, Items("security")},
      {"technology", "technology_category", Mode::All, Items("technology")},
      {"comfort", "comfort_category", Mode::All, Items("comfort")},
  };
  return categories;
}

const Category* FindCategory(const std::string& filter) {
  for (const Category& category : Categories()) {
    if (filter == category.filter) return &category;
  }
  return nullptr;
}

// The order of the ids is kept because a range depends on it. A non-integer entry is dropped and
// the later ones move up, so ["x", 5000] for "km" becomes a lower bound of 5000.
std::vector<int> Selected(const Json& filters, const char* key) {
  std::vector<int> ids;
  if (!filters.contains(key) || !filters[key].is_array()) return ids;
  for (const auto& id : filters[key]) {
    if (id.is_number_integer()) ids.push_back(id.get<int>());
  }
  return ids;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool Passes(const Category& category, const std::vector<int>& selected, const SampleVehicle& vehicle) {
  // An empty selection must pass before the mode is looked at: Any would otherwise reject every
  // vehicle, and Range would read a bound that is not there.
  if (selected.empty()) return true;
  const std::vector<int> values = category.values(vehicle);
  switch (category.mode) {
    case Mode::Any:
      return std::any_of(values.begin(), values.end(), [&](int v) { return Contains(selected, v); });
    case Mode::All:
      return std::all_of(selected.begin(), selected.end(), [&](int id) { return Contains(values, id); });
    case Mode::Range:
      // A bound alone is a lower bound; a lower bound above the upper one matches nothing.
      return values[0] >= selected[0] && (selected.size() < 2 || values[0] <= selected[1]);
  }
  return false;
}

Json Value(int id, int quantity, const std::string& name, const std::string& motor) {
  Json value;
  value["id"] = id;
  value["quantity"] = quantity;
  value["nome"] = name;
  value["garantia_pavento"] = false;
  value["garantia_premium_pavento"] = false;
  value["motor"] = motor;
  value["active"] = false;
  return value;
}

}  // namespace

// Keeps only a reference to the data, which must outlive the search. Filters that are not an
// object are replaced by an empty one, so later key lookups work and nothing is restricted.
VehicleSearch::VehicleSearch(const SampleData& data, std::string country, Json filters)
    : _data(data), _country(std::move(country)), _filters(filters.is_object() ? std::move(filters) : Json::object()) {}

// Absent text means no filters and gives an empty object. With exceptions switched off, malformed
// text parses to a discarded value, which is not an object and so ends up as none, just like valid
// JSON of another kind, such as [1].
std::optional<Json> VehicleSearch::ParseFilters(const std::optional<std::string>& text) {
  if (!text) return Json::object();
  Json filters = Json::parse(*text, nullptr, false);
  if (!filters.is_object()) return std::nullopt;
  return filters;
}

// Country and listing are checked whatever is skipped; skip lifts the filter of one category only.
bool VehicleSearch::Matches(const SampleVehicle& vehicle, const std::string& skip) const {
  if (vehicle.country != _country || !vehicle.Listed()) return false;
  for (const Category& category : Categories()) {
    if (skip == category.filter) continue;
    if (!Passes(category, Selected(_filters, category.filter), vehicle)) return false;
  }
  return true;
}

// The pointers refer to the data's own vehicles, so they must not be used once that data is gone.
std::vector<const SampleVehicle*> VehicleSearch::Matches() const {
  std::vector<const SampleVehicle*> found;
  for (const SampleVehicle& vehicle : _data.Vehicles()) {
    if (Matches(vehicle, "")) found.push_back(&vehicle);
  }
  return found;
}

Json VehicleSearch::SearchInfo() const {
  Json values = Json::array();
  int minValue = INT_MAX, maxValue = 0, limitMin = INT_MAX, limitMax = 0;
  for (const SampleVehicle& vehicle : _data.Vehicles()) {
    if (vehicle.country != _country || !vehicle.Listed()) continue;
    // The limits are updated before the filters are applied. With listed prices 40000, 55000 and
    // 90000 and a filter that only 55000 passes, the limits are 40000 and 90000 while both match
    // prices are 55000.
    limitMin = std::min(limitMin, vehicle.Price());
    limitMax = std::max(limitMax, vehicle.Price());
    if (!Matches(vehicle, "")) continue;
    minValue = std::min(minValue, vehicle.Price());
    maxValue = std::max(maxValue, vehicle.Price());
    Json entry;
    entry["id"] = vehicle.Id();
    entry["nome"] = vehicle.details.value("nome", "");
    values.push_back(std::move(entry));
  }
  Json list;
  list["values"] = std::move(values);
  list["int_values"] = Json::array();
  // INT_MAX still standing here means no vehicle was seen, and the reply then gives 0.
  list["min_value"] = minValue == INT_MAX ? 0 : minValue;
  list["max_value"] = maxValue;
  list["limit_min_value"] = limitMin == INT_MAX ? 0 : limitMin;
  list["limit_max_value"] = limitMax;
  return list;
}

// The values of one category with their counts: for an any-of category the vehicles that match
// every other filter and have the value (so choosing a second brand stays possible); for the item
// categories the vehicles that match every filter and also have the item.
Json VehicleSearch::CategoryList(const std::string& filter, bool names) const {
  const auto* category = FindCategory(filter);
  const CountryVocabulary& vocabulary = SampleCatalogue::Vocabulary(_country);
  struct Entry {
    int id;
    std::string name;
    std::string motor;
  };
  std::vector<Entry> entries;
  // An empty parents list sets no limit; otherwise only entries whose parent is in it are taken.
  auto add = [&](const std::vector<VocabularyEntry>& list, const std::vector<int>& parents) {
    for (const VocabularyEntry& e : list) {
      if (parents.empty() || Contains(parents, e.parent)) entries.push_back({e.id, e.name, e.motor});
    }
  };
  const bool brazil = _country == "BR";
  if (filter == "brand") {
    // The catalogue lists its brands by name, as the buyer looks for them.
    add(vocabulary.brands, {});
    // Ignoring case puts "Bentley" before "BMW", where a plain byte comparison would do the
    // opposite. Names that differ only in case keep their vocabulary order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
      });
    });
  }
  if (filter == "model") add(vocabulary.models, Selected(_filters, "brand"));
  if (filter == "version") {
    std::vector<int> models = Selected(_filters, "model");
    // Chosen models decide alone. Without them the versions are narrowed through the models of the
    // chosen brands, or through all models when no brand is chosen either.
    if (models.empty()) {
      std::vector<int> brands = Selected(_filters, "brand");
      for (const VocabularyEntry& model : vocabulary.models) {
        if (brands.empty() || Contains(brands, model.parent)) models.push_back(model.id);
      }
    }
    add(vocabulary.versions, models);
  }
  if (filter == "year") {
    // The set removes duplicates and puts the newest first: 2019, 2021, 2019 gives 2021, 2019.
    // Filters play no part here, so a year without matches is still listed with a count of 0.
    std::set<int, std::greater<>> years;
    for (const SampleVehicle& vehicle : _data.Vehicles()) {
      if (vehicle.country == _country && vehicle.Listed()) years.insert(vehicle.details.value("ano_modelo", 0));
    }
    for (int year : years) entries.push_back({year, std::to_string(year), ""});
  }
  if (filter == "gearbox") add(vocabulary.gearboxes, {});
  if (filter == "color") add(vocabulary.colors, {});
  if (filter == "fuel") add(vocabulary.fuels, {});
  // Outside "BR" no entries are added for "ipva", so its list comes out empty.
  if (filter == "single_owner" || filter == "armored" || filter == "factory_warranty" ||
      filter == "varko_warranty" || (filter == "ipva" && brazil)) {
    add(vocabulary.yesNo, {});
  }
  if (filter == "security") add(vocabulary.security, {});
  if (filter == "technology") add(vocabulary.technology, {});
  if (filter == "comfort") add(vocabulary.comfort, {});

  const std::string skip = category->mode == Mode::All ? "" : filter;
  // The vehicles to count over are the same for every entry, so the filters run once per vehicle
  // and not once per entry.
  std::vector<const SampleVehicle*> base;
  for (const SampleVehicle& vehicle : _data.Vehicles()) {
    if (Matches(vehicle, skip)) base.push_back(&vehicle);
  }
  const bool keepName = names || filter == "model" || filter == "version";
  Json list = Json::array();
  for (const Entry& entry : entries) {
    int count = 0;
    for (const SampleVehicle* vehicle : base) {
      if (Contains(category->values(*vehicle), entry.id)) ++count;
    }
    list.push_back(Value(entry.id, count, keepName ? entry.name : "", entry.motor));
  }
  return list;
}

Json VehicleSearch::FullCategories(bool names) const {
  Json reply = Json::object();
  // Every category gets its key in the reply, with an empty array where nothing is filled in;
  // Optionals does the same.
  for (const auto& category : Categories()) {
    const bool listed = category.mode == Mode::Any;
    reply[category.list] = listed ? CategoryList(category.filter, names) : Json::array();
  }
  return reply;
}

Json VehicleSearch::Optionals() const {
  Json reply = Json::object();
  for (const auto& category : Categories()) {
    reply[category.list] = category.mode == Mode::All ? CategoryList(category.filter, true) : Json::array();
  }
  return reply;
}

// The inner braces form a pair that starts with a string, which nlohmann::json reads as an object
// member and not as an array.
Json VehicleSearch::Models() const { return Json{{"values", CategoryList("model", true)}}; }

Json VehicleSearch::Versions() const { return Json{{"values", CategoryList("version", true)}}; }

}  // namespace operator_sim
