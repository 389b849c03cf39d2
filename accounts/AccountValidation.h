#pragma once

#include <string>
#include <string_view>

#include "core/model/ServerEnums.h"

namespace varko {

// The checks of the account forms. Each returns the translation key of the first rule that
// fails, or "" when the text passes.
class AccountValidation {
 public:
  static std::string EmailError(std::string_view email);
  static std::string PasswordError(std::string_view password);
  static std::string NameError(std::string_view name);
  static std::string PhoneError(std::string_view phone, DatabaseModel::CountryCode country);
  // Shortest phone of the country as typed, without the calling code: 9 for Peru (a mobile),
  // 11 otherwise (area code and number).
  static int PhoneLength(DatabaseModel::CountryCode country);
  // A single address: local part "@" domain of dot-separated labels, letter case ignored.
  static bool IsValidEmail(std::string_view email);
};

}  // namespace varko
