#include "accounts/AccountValidation.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace varko {

namespace {

// Passwords are counted in characters, not bytes.
int CharacterCount(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .countChar32();
}

}  // namespace

bool AccountValidation::IsValidEmail(std::string_view email) {
  static constexpr char PATTERN[] =
      "^[a-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
      "@([a-z0-9]([a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9]([a-z0-9-]*[a-z0-9])?$";
  UErrorCode status = U_ZERO_ERROR;
  const auto input = icu::UnicodeString::fromUTF8(icu::StringPiece(email.data(), static_cast<int32_t>(email.size())));
  std::unique_ptr<icu::RegexMatcher> matcher(
      new icu::RegexMatcher(icu::UnicodeString(PATTERN), input, UREGEX_CASE_INSENSITIVE, status));
  if (U_FAILURE(status)) return false;
  const bool matches = matcher->matches(status);
  return U_SUCCESS(status) && matches;
}

std::string AccountValidation::EmailError(std::string_view email) {
  if (email.empty()) return "empty-email";
  if (!IsValidEmail(email)) return "invalid-email";
  return {};
}

std::string AccountValidation::PasswordError(std::string_view password) {
  if (password.empty()) return "empty-password";
  if (CharacterCount(password) < 4) return "short-password";
  return {};
}

std::string AccountValidation::NameError(std::string_view name) {
  // A name of blanks only is no name.
  if (name.find_first_not_of(' ') == std::string_view::npos) return "empty-name";
  if (name.find(' ') == std::string_view::npos) return "need-lastname";
  return {};
}

int AccountValidation::PhoneLength(DatabaseModel::CountryCode country) {
  // The national number as the user types it, without the calling code that the app puts in
  // front: a Peruvian mobile has 9 digits, a Brazilian one 11 (area code and 9 digits).
  return country == DatabaseModel::CountryCode::PE ? 9 : 11;
}

std::string AccountValidation::PhoneError(std::string_view phone, DatabaseModel::CountryCode country) {
  if (phone.empty()) return "empty-phone";
  if (CharacterCount(phone) < PhoneLength(country)) return "need-ddd";
  return {};
}

}  // namespace varko
