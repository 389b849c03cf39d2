#pragma once

#include <string>

namespace varko {

// Checks of typed identifiers. Only the e-mail check has callers (the account forms).
class ValidateUtility {
 public:
  // The whole text is an e-mail address (local part of atoms or a quoted string, "@", dotted
  // domain labels); letter case is ignored.
  static bool IsValidEmail(const std::string& text);
  // A Brazilian CPF whose two check digits match its first nine and ten digits.
  static bool IsValidCpf(const std::string& text);
  // `value` parses exactly in `format` (day/month/year pattern letters: dd, MM, yyyy, HH, mm,
  // ss) as a date on or after 1753-01-01.
  static bool IsValidDate(const std::string& value, const std::string& format);
  // A Brazilian phone written "(DD) NNNN-NNNN" or "(DD) 9NNNN-NNNN".
  static bool IsValidPhone(const std::string& text);
};

}  // namespace varko
