#pragma once

#include "tools/operator-sim/SampleData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// The search over the sample vehicles of one country that the search endpoints and the control
// API share. `filters` is the app's active-search object: id lists per category ("brand",
// "model", "year", "gearbox", "version", "color", "fuel", "single_owner", "armored",
// "factory_warranty", "ipva", "varko_warranty": any of the ids; "security", "technology",
// "comfort": all of the items; "value", "km": [lower, upper], both included). Empty lists, keys
// that are absent and entries that are not integers select nothing; "style" and "names" are not
// filters. Only listed vehicles (the site flag on) are found.
class VehicleSearch {
 public:
  VehicleSearch(const SampleData& data, std::string country, nlohmann::ordered_json filters);

  // Parses the "filters" form text; none when it is not a JSON object.
  static std::optional<nlohmann::ordered_json> ParseFilters(const std::optional<std::string>& text);

  std::vector<const SampleVehicle*> Matches() const;
  // The price list of the matches: {"values": [{id, nome}], "int_values": [], "min_value",
  // "max_value" (prices of the matches), "limit_min_value", "limit_max_value" (prices of every
  // listed vehicle of the country)}.
  nlohmann::ordered_json SearchInfo() const;
  // Every list category with the number of matches per value; with `names` false only the model
  // and version values keep their names. The optional-item lists stay empty.
  nlohmann::ordered_json FullCategories(bool names) const;
  // Only the three optional-item lists filled.
  nlohmann::ordered_json Optionals() const;
  // {"values": [...]}: the models of the chosen brands, or the versions of the chosen models.
  nlohmann::ordered_json Models() const;
  nlohmann::ordered_json Versions() const;

 private:
  bool Matches(const SampleVehicle& vehicle, const std::string& skip) const;
  nlohmann::ordered_json CategoryList(const std::string& filter, bool names) const;

  const SampleData& _data;
  std::string _country;
  nlohmann::ordered_json _filters;
};

}  // namespace operator_sim
