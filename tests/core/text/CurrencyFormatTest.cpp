/*
 * Checks the text CurrencyFormat gives for whole amounts in Brazilian and Peruvian style, and that
 * a format built with an unknown currency code reports itself invalid and yields empty text.
 */
#include "core/text/CurrencyFormat.h"

#include <gtest/gtest.h>

using namespace varko;

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";

TEST(CurrencyFormatTest, BrazilianRealWithDotThousandsAndNoDecimals) {
  const CurrencyFormat brazil = CurrencyFormat::Brazil();
  ASSERT_TRUE(brazil.IsValid());
  EXPECT_EQ(brazil.Format(1234), std::string("R$") + kNoBreakSpace + "1.234");
  EXPECT_EQ(brazil.Format(1234567), std::string("R$") + kNoBreakSpace + "1.234.567");
  EXPECT_EQ(brazil.Format(999), std::string("R$") + kNoBreakSpace + "999");
  EXPECT_EQ(brazil.Format(0), std::string("R$") + kNoBreakSpace + "0");
}

TEST(CurrencyFormatTest, PeruvianSolAsTheCultureWritesIt) {
  const CurrencyFormat peru = CurrencyFormat::Peru();
  ASSERT_TRUE(peru.IsValid());
  const std::string text = peru.Format(1234567);
  // rfind starting at 0 can match at index 0 alone, so this is a starts-with test; what separates
  // symbol and digits stays open.
  EXPECT_EQ(text.rfind("S/", 0), 0u) << text;
  EXPECT_NE(text.find("1,234,567"), std::string::npos) << text;
  EXPECT_EQ(text.find('.'), std::string::npos) << text;
}

TEST(CurrencyFormatTest, UnknownCurrencyFormatsNothing) {
  const CurrencyFormat bad("pt-BR", "REAL");
  EXPECT_FALSE(bad.IsValid());
  EXPECT_EQ(bad.Format(10), "");
}

}  // namespace
