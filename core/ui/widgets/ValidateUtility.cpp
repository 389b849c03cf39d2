/*
 * Answers whether typed text is a well-formed e-mail address, phone number, CPF or date. The first
 * two go through ICU regular expressions in Matches, the CPF through check-digit arithmetic, and
 * the date through a strict ICU parse. The checks keep no state between calls, and an ICU error
 * counts as an invalid text.
 */
#include "core/ui/widgets/ValidateUtility.h"

#include <memory>

#include <unicode/calendar.h>
#include <unicode/regex.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace varko {

namespace {

// U+00A0-U+D7FF, U+F900-U+FDCF, U+FDF0-U+FFEF: the non-ASCII characters allowed throughout.
#define WIDE "\\u00A0-\\uD7FF\\uF900-\\uFDCF\\uFDF0-\\uFFEF"
constexpr const char* EMAIL_PATTERN =
    "^((([a-z]|\\d|[!#\\$%&'\\*\\+\\-/=\\?\\^_`\\{\\|\\}~]|[" WIDE "])+(\\.([a-z]|\\d|[!#\\$%&'\\*\\+\\-/=\\?\\^_`\\{\\|\\}~]|[" WIDE
    "])+)*)|((\\x22)((((\\x20|\\x09)*(\\x0d\\x0a))?(\\x20|\\x09)+)?(([\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x7f]|\\x21|[\\x23-\\x5b]|"
    "[\\x5d-\\x7e]|[" WIDE "])|(\\\\([\\x01-\\x09\\x0b\\x0c\\x0d-\\x7f]|[" WIDE "]))))*(((\\x20|\\x09)*(\\x0d\\x0a))?(\\x20|\\x09)+)?"
    "(\\x22)))@((([a-z]|\\d|[" WIDE "])|(([a-z]|\\d|[" WIDE "])([a-z]|\\d|-|\\.|_|~|[" WIDE "])*([a-z]|\\d|[" WIDE
    "])))\\.)+(([a-z]|[" WIDE "])|(([a-z]|[" WIDE "])([a-z]|\\d|-|\\.|_|~|[" WIDE "])*([a-z]|[" WIDE "])))\\.?$";
#undef WIDE

// Neither area digit may be 0. "(11) 3456-7890" and "(11) 98765-4321" match, while "(10)
// 3456-7890" does not.
constexpr const char* PHONE_PATTERN = "^\\([1-9]{2}\\) (?:[2-8]|9[1-9])[0-9]{3}\\-[0-9]{4}$";

// Bounds the matcher's work, so a hostile text cannot stall the frame; a text that needs more
// counts as not matching.
constexpr int32_t REGEX_TIME_LIMIT = 200;

bool Matches(const char* pattern, uint32_t flags, const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to this string without copying it, so `input` must outlive the matcher.
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::RegexMatcher> m(new icu::RegexMatcher(icu::UnicodeString(pattern), input, flags, status));
  if (U_FAILURE(status)) return false;
  m->setTimeLimit(REGEX_TIME_LIMIT, status);
  bool ok = m->matches(status);
  return U_SUCCESS(status) && ok;
}

}  // namespace

bool ValidateUtility::IsValidEmail(const std::string& text) {
  return Matches(EMAIL_PATTERN, UREGEX_CASE_INSENSITIVE, text);
}

bool ValidateUtility::IsValidPhone(const std::string& text) { return Matches(PHONE_PATTERN, 0, text); }

// Outer blanks are trimmed, and dots and hyphens are dropped wherever they stand, so
// "123.456.789-09" and "12345678909" are the same number.
bool ValidateUtility::IsValidCpf(const std::string& text) {
  size_t a = text.find_first_not_of(" \t\r\n");
  size_t b = text.find_last_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  std::string digits;
  for (char c : text.substr(a, b - a + 1))
    if (c != '.' && c != '-') digits += c;
  if (digits.size() != 11) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  // Computes the check digit that should follow the first `count` digits, with weights falling
  // from count + 1 to 2. For 123456789 the sum is 210, the remainder 1 and the digit 0; with that
  // 0 added, the sum is 255, the remainder 2 and the digit 9.
  auto check = [&](size_t count) {
    int sum = 0;
    for (size_t i = 0; i < count; ++i) sum += (digits[i] - '0') * static_cast<int>(count + 1 - i);
    int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
  };
  return check(9) == digits[9] - '0' && check(10) == digits[10] - '0';
}

bool ValidateUtility::IsValidDate(const std::string& value, const std::string& format) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat fmt(icu::UnicodeString::fromUTF8(format), icu::Locale::getRoot(), status);
  if (U_FAILURE(status)) return false;
  std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), status));
  if (U_FAILURE(status)) return false;
  // A new calendar holds the current time; clearing it keeps fields that the format leaves out
  // from depending on the moment of the check.
  cal->clear();
  cal->setLenient(false);
  fmt.setCalendar(*cal);
  // Strict parsing refuses 31/02/2023 instead of rolling it over into March.
  fmt.setLenient(false);
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(value);
  icu::ParsePosition pos(0);
  UDate d = fmt.parse(input, pos);
  // A parse can succeed on the front of the text alone, so anything left over, as in
  // "01/02/2023x", makes the value invalid.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return false;
  // The formatter works on its own copy of the calendar, so the parsed time is set here before the
  // fields are read.
  cal->setTime(d, status);
  int year = cal->get(UCAL_EXTENDED_YEAR, status);
  int month = cal->get(UCAL_MONTH, status) + 1;
  int day = cal->get(UCAL_DATE, status);
  if (U_FAILURE(status)) return false;
  return year >= 1753 && month >= 1 && day >= 1;
}

}  // namespace varko
