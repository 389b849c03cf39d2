#include "core/text/CurrencyFormat.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <optional>

namespace varko {

struct CurrencyFormat::Impl {
  std::optional<icu::number::LocalizedNumberFormatter> formatter;
};

CurrencyFormat::CurrencyFormat(std::string_view languageTag, std::string_view isoCurrency)
    : _impl(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(
      icu::StringPiece(languageTag.data(), static_cast<std::int32_t>(languageTag.size())), status);
  if (U_FAILURE(status) || isoCurrency.size() != 3) return;
  const icu::CurrencyUnit unit(
      icu::StringPiece(isoCurrency.data(), static_cast<std::int32_t>(isoCurrency.size())), status);
  if (U_FAILURE(status)) return;
  _impl->formatter = icu::number::NumberFormatter::withLocale(locale).unit(unit).precision(
      icu::number::Precision::integer());
}

CurrencyFormat::~CurrencyFormat() = default;
CurrencyFormat::CurrencyFormat(CurrencyFormat&&) noexcept = default;
CurrencyFormat& CurrencyFormat::operator=(CurrencyFormat&&) noexcept = default;

bool CurrencyFormat::IsValid() const {
  return _impl && _impl->formatter.has_value();
}

std::string CurrencyFormat::Format(std::int64_t value) const {
  if (!IsValid()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString formatted = _impl->formatter->formatInt(value, status).toString(status);
  if (U_FAILURE(status)) return {};
  std::string out;
  formatted.toUTF8String(out);
  return out;
}

}  // namespace varko
