#pragma once

#include <string>

#include "core/model/VehicleDetails.h"

namespace varko {

class LocalizationManager;

// The texts the vehicle page derives from its record.
struct VehiclePageText {
  // Both years joined by "/", one year alone, or empty when neither is given (0).
  static std::string YearText(int manufactureYear, int modelYear);
  // The mileage with "." before its last three digits when it has four or more, then " km";
  // empty (the field hidden) for a number past MAX_MILEAGE_DIGITS digits.
  static constexpr std::size_t MAX_MILEAGE_DIGITS = 9;
  static std::string MileageText(const std::string& mileage);
  // The price in the country's currency; empty for a price absent or out of range (0).
  static std::string PriceText(const LocalizationManager* translations, int price);
  // The engine, with " (<power>cv)" when the power is given.
  static std::string EngineText(const std::string& engine, const std::string& horsepower);
  // Model and version, joined by one blank.
  static std::string ModelText(const DatabaseModel::VehicleDetails& vehicle);
  // "year-month-day" as "day/month/year"; a date that does not split into three parts at its
  // hyphens is shown as it came.
  static std::string InspectionDate(const std::string& serverDate);
  // Whether the extra information holds anything once its empty paragraphs are removed.
  static bool HasExtraInfo(const std::string& html);
  // The extra information as plain text: line breaks for paragraphs, line breaks and list
  // items, every tag removed (script and style contents too), entities decoded.
  static std::string ExtraInfoText(const std::string& html);
  // What the chat link says about the vehicle: name, place, id and unit.
  static std::string ChatDescription(const DatabaseModel::VehicleDetails& vehicle);
  // `pattern` with "{0}", "{1}" ... replaced by the given values.
  static std::string Format(std::string pattern, const std::string& first, const std::string& second = "");
  // A float in its shortest decimal form that reads back as the same float.
  static std::string ShortestFloat(float value);
};

}  // namespace varko
