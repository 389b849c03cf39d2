#pragma once

#include <optional>
#include <string_view>

namespace DatabaseModel {

// Enumerations shared by the server records and the form fields; written as their integers.
enum class CountryCode : int { BR = 1, PE = 2 };
enum class DeviceType : int { Android = 1, iOS = 2 };
enum class UserType : int { Buyer = 1, Seller = 2 };
enum class UserMode : int { Normal = 1, Studio = 2 };
enum class SearchCategoryType : int {
  Null = -1,
  Brand = 0,
  Model = 1,
  Style = 2,
  Year = 3,
  Value = 4,
  Gearbox = 5,
  Version = 6,
  Km = 7,
  Color = 8,
  Fuel = 9,
  SingleOwner = 10,
  Armored = 11,
  FactoryWarranty = 12,
  IPVA = 13,
  Security = 14,
  Technology = 15,
  Comfort = 16,
  VarkoWarranty = 17,
};
enum class DirectChatMessageType : int { Question = 1, Answer = 2 };
enum class DirectChatUserType : int { Buyer = 1, Seller = 2 };

// The name that travels in the "country" form field: "BR" or "PE".
constexpr std::string_view CountryCodeName(CountryCode code) { return code == CountryCode::PE ? "PE" : "BR"; }

// A country number from the server: 2 is Peru, any other number counts as Brazil.
constexpr CountryCode CountryCodeFromNumber(long long number) {
  return number == 2 ? CountryCode::PE : CountryCode::BR;
}

// A country name from the server ("BR" or "PE"); empty for any other text.
constexpr std::optional<CountryCode> ParseCountryCode(std::string_view name) {
  if (name == "BR") return CountryCode::BR;
  if (name == "PE") return CountryCode::PE;
  return std::nullopt;
}

}  // namespace DatabaseModel
