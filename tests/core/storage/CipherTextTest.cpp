#include <gtest/gtest.h>

#include <chrono>

#include "core/storage/SecurityUtils.h"
#include "core/storage/SerializeUtility.h"
#include "core/storage/StateText.h"
#include "platform/crypto/Hex.h"


using Quillon::StateText;
using Quillon::Utils::SecurityUtils;

namespace {

const SecurityUtils& TestCipher() {
  static const SecurityUtils cipher("correct horse battery staple", "0123456789abc");
  return cipher;
}

}  // namespace

TEST(SecurityUtils, DerivesTheConfiguredKeyAndEnciphersTheVector) {
  EXPECT_EQ(platform::crypto::Hex::Encode(TestCipher().Key()) + platform::crypto::Hex::Encode(TestCipher().Iv()),
            "5029ea19aef5d2728ee33347e7adeec31b606a2291fd911a5db190c32ac9f667ed894852e5340f29320b852422e96efd");
  EXPECT_EQ(TestCipher().EncryptBase64(R"({"id":7,"name":"Ana"})"), "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg=");
  EXPECT_EQ(TestCipher().DecryptBase64("kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg="), R"({"id":7,"name":"Ana"})");
}

TEST(SecurityUtils, ExplicitKeyFormsMatchTheConfiguredOnes) {
  auto plain = platform::crypto::ToBytes("João — São Paulo");
  auto viaConfig = TestCipher().Encrypt(plain);
  auto viaKey = SecurityUtils::Encrypt(plain, TestCipher().Key(), TestCipher().Iv());
  ASSERT_TRUE(viaConfig.ok());
  EXPECT_EQ(viaConfig.bytes, viaKey.bytes);
  EXPECT_EQ(SecurityUtils::Decrypt(viaKey.bytes, TestCipher().Key(), TestCipher().Iv()).bytes, plain);
  EXPECT_EQ(TestCipher().Decrypt(viaKey.bytes).bytes, plain);
}

TEST(SecurityUtils, AnotherPasswordCannotReadTheFile) {
  SecurityUtils other("another password", "0123456789abc");
  std::string enciphered = *TestCipher().EncryptBase64(R"({"id":7,"name":"Ana"})");
  EXPECT_NE(other.EncryptBase64(R"({"id":7,"name":"Ana"})"), enciphered);
  EXPECT_NE(other.DecryptBase64(enciphered), R"({"id":7,"name":"Ana"})");
}

TEST(StateText, ReadsEncipheredPlainBase64AndRefusesAnythingElse) {
  struct Case {
    const char* name;
    std::string fileText;
    std::optional<std::string> expected;
  } cases[] = {
      {"enciphered", "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg=", R"({"id":7,"name":"Ana"})"},
      {"plain Base64 of JSON", SerializeUtility::Base64Encode(R"({"id":7})"), R"({"id":7})"},
      {"plain Base64 of a version", SerializeUtility::Base64Encode("1.4.2"), "1.4.2"},
      {"empty", "", ""},
      {"clear JSON", R"({"id":7,"name":"Ana"})", std::nullopt},
      {"Base64 with a line break", "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg=\n", std::nullopt},
      {"truncated Base64", "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg", std::nullopt},
      {"binary", std::string("\x00\xff\x10", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StateText::Decode(TestCipher(), c.fileText), c.expected) << c.name;
  }
}

TEST(StateText, EncodedTextHoldsOnlyBase64Characters) {
  std::string text = *StateText::Encode(TestCipher(), "any text\nwith lines and ünïcode");
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(StateText::Decode(TestCipher(), text), "any text\nwith lines and ünïcode");
}

TEST(SerializeUtility, StateFileNamesAreTheBase64OfTheirWord) {
  struct Case {
    const char* word;
    const char* name;
  } cases[] = {{"user", "dXNlcg=="}, {"version", "dmVyc2lvbg=="}, {"localization", "bG9jYWxpemF0aW9u"}};
  for (const Case& c : cases) {
    EXPECT_EQ(SerializeUtility::Base64Encode(c.word), c.name);
    EXPECT_EQ(SerializeUtility::Base64Decode(c.name), c.word);
  }
  EXPECT_FALSE(SerializeUtility::Base64Decode("dXNlcg=").has_value());
}

TEST(SerializeUtility, UniqIdIsSecondsThenMicrosecondsInHex) {
  using namespace std::chrono;
  auto at = [](long long micros) { return system_clock::time_point(duration_cast<system_clock::duration>(microseconds(micros))); };
  EXPECT_EQ(SerializeUtility::UniqId("", at(1500000)), "000000017a120");
  EXPECT_EQ(SerializeUtility::UniqId("img-", at(0)), "img-0000000000000");
  EXPECT_EQ(SerializeUtility::UniqId("", at(999999)), "00000000f423f");
  EXPECT_EQ(SerializeUtility::UniqId("", at(1700000000LL * 1000000 + 42)), "6553f1000002a");
  std::string now = SerializeUtility::UniqId("p");
  ASSERT_EQ(now.size(), 14u);
  EXPECT_EQ(now.find_first_not_of("0123456789abcdef", 1), std::string::npos);
}

TEST(SerializeUtility, Md5IsLowerCaseHex) {
  EXPECT_EQ(SerializeUtility::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(SerializeUtility::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
}
