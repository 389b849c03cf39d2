#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varko {

// Formats whole amounts of money in a culture's currency format, through ICU.
class CurrencyFormat {
 public:
  // `languageTag` is a BCP 47 tag such as "pt-BR"; `isoCurrency` a three-letter code such as "BRL".
  CurrencyFormat(std::string_view languageTag, std::string_view isoCurrency);
  ~CurrencyFormat();
  CurrencyFormat(CurrencyFormat&&) noexcept;
  CurrencyFormat& operator=(CurrencyFormat&&) noexcept;

  static CurrencyFormat Brazil() { return CurrencyFormat("pt-BR", "BRL"); }
  static CurrencyFormat Peru() { return CurrencyFormat("es-PE", "PEN"); }

  // False when ICU refused the culture or the currency; Format then gives "".
  bool IsValid() const;

  // The amount without decimals, for example "R$" + U+00A0 + "1.234" for 1234 in pt-BR.
  std::string Format(std::int64_t value) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace varko
