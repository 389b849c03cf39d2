#pragma once

#include <string>

#include "core/model/VehicleCellDetails.h"

namespace varko {

class LocalizationManager;

// The texts and markers a vehicle cell shows for a record.
struct VehicleCellFormat {
  // Model, a blank, then the free-text version when `versao_id` is 1, else the version.
  static std::string ModelText(const DatabaseModel::VehicleCellDetails& d);
  // "motor - " (only with an engine), "year/model year", then "  -  gearbox" (only with one).
  static std::string ExtraText(const DatabaseModel::VehicleCellDetails& d);
  // Digits with one "." before the last three when longer than 3, then " KM"; empty stays empty,
  // and so does a number past MAX_MILEAGE_DIGITS digits (a billion kilometres).
  static constexpr std::size_t MAX_MILEAGE_DIGITS = 9;
  static std::string MileageText(const std::string& quilometragem);
  // The price in the country's currency (the localisation manager's format); empty for a price
  // absent or out of range, which the record reads as 0.
  static std::string PriceText(const LocalizationManager* translations, int price);
  // The price is below a known reference table price.
  static bool BelowTablePrice(const DatabaseModel::VehicleCellDetails& d);
};

}  // namespace varko
