#pragma once

#include <string>

#include "core/model/VehicleCellDetails.h"

namespace varko {

// The texts and markers a vehicle cell shows for a record, apart from the price (which goes
// through the localisation manager's currency format).
struct VehicleCellFormat {
  // Model, a blank, then the free-text version when `versao_id` is 1, else the version.
  static std::string ModelText(const DatabaseModel::VehicleCellDetails& d);
  // "motor - " (only with an engine), "year/model year", then "  -  gearbox" (only with one).
  static std::string ExtraText(const DatabaseModel::VehicleCellDetails& d);
  // Digits with one "." before the last three when longer than 3, then " KM"; empty stays empty.
  static std::string MileageText(const std::string& quilometragem);
  // The price is below a known reference table price.
  static bool BelowTablePrice(const DatabaseModel::VehicleCellDetails& d);
};

}  // namespace varko
