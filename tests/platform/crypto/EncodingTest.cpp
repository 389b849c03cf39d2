#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"

using namespace platform::crypto;

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
  struct Case {
    std::string plain, encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
               {"foo", "Zm9v"},  {"user", "dXNlcg=="},  {"version", "dmVyc2lvbg=="},
               {std::string(100, 'a'), [] {
                 std::string s;
                 for (int i = 0; i < 33; ++i) s += "YWFh";
                 return s + "YQ==";
               }()}};
  for (const Case& c : cases) {
    std::string encoded = Base64::Encode(c.plain);
    EXPECT_EQ(encoded, c.encoded) << c.plain;
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << c.plain;
    EXPECT_EQ(ToString(*decoded), c.plain);
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, StrictDecodeRefusesInvalidText) {
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", " Zm9v", "Zm 9v", "Zm9v====", "Z=g=",
                          "Zm-_", "=Zm9", "Zm9v!", "{\"id\":7}", "\xff\xfe\xfd\xfc"}) {
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    EXPECT_FALSE(Base64::IsValid(bad)) << bad;
  }
  std::string withNul("Zm9v", 4);
  withNul[1] = '\0';
  EXPECT_FALSE(Base64::Decode(withNul).has_value());
}

TEST(Hex, EncodesLowerCaseAndDecodesEitherCase) {
  Bytes bytes{0x00, 0x0f, 0xa5, 0xff};
  EXPECT_EQ(Hex::Encode(bytes), "000fa5ff");
  EXPECT_EQ(Hex::Decode("000FA5ff"), bytes);
  EXPECT_FALSE(Hex::Decode("abc").has_value());
  EXPECT_FALSE(Hex::Decode("zz").has_value());
}
