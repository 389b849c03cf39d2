#include <gtest/gtest.h>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/KeyDerivation.h"
#include "platform/crypto/SecureRandom.h"

using namespace platform::crypto;

namespace {

constexpr const char* PASSWORD = "correct horse battery staple";
constexpr const char* SALT = "0123456789abc";
constexpr const char* DERIVED =
    "5029ea19aef5d2728ee33347e7adeec31b606a2291fd911a5db190c32ac9f667ed894852e5340f29320b852422e96efd";

Bytes DerivedKey() {
  Bytes all = *Hex::Decode(DERIVED);
  return Bytes(all.begin(), all.begin() + 32);
}
Bytes DerivedIv() {
  Bytes all = *Hex::Decode(DERIVED);
  return Bytes(all.begin() + 32, all.end());
}

}  // namespace

TEST(KeyDerivation, MatchesTheStoredFilesVector) {
  Bytes derived = Pbkdf1Sha1::Derive(PASSWORD, ToBytes(SALT), 100, 48);
  EXPECT_EQ(Hex::Encode(derived), DERIVED);
}

TEST(KeyDerivation, ShorterOutputIsAPrefixOfLonger) {
  Bytes shortOut = Pbkdf1Sha1::Derive(PASSWORD, ToBytes(SALT), 100, 20);
  Bytes longOut = Pbkdf1Sha1::Derive(PASSWORD, ToBytes(SALT), 100, 48);
  ASSERT_EQ(shortOut.size(), 20u);
  EXPECT_TRUE(std::equal(shortOut.begin(), shortOut.end(), longOut.begin()));
  EXPECT_NE(Hex::Encode(Pbkdf1Sha1::Derive(PASSWORD, ToBytes("0123456789abd"), 100, 48)), DERIVED);
}

TEST(Aes256Cbc, EnciphersTheVectorText) {
  CryptoResult cipher = Aes256Cbc::Encrypt(DerivedKey(), DerivedIv(), ToBytes(R"({"id":7,"name":"Ana"})"));
  ASSERT_TRUE(cipher.ok());
  EXPECT_EQ(Base64::Encode(cipher.bytes), "kM50HKo5FBQubAbXgBucw7pVmJXfczfRCrqzjVaWgDg=");
}

TEST(Aes256Cbc, RoundTripsEveryLengthAroundBlockBoundaries) {
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
    Bytes plain(length);
    for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
    CryptoResult cipher = Aes256Cbc::Encrypt(DerivedKey(), DerivedIv(), plain);
    ASSERT_TRUE(cipher.ok());
    EXPECT_EQ(cipher.bytes.size(), (length / 16 + 1) * 16) << length;
    CryptoResult back = Aes256Cbc::Decrypt(DerivedKey(), DerivedIv(), cipher.bytes);
    ASSERT_TRUE(back.ok()) << length;
    EXPECT_EQ(back.bytes, plain);
  }
}

TEST(Aes256Cbc, BadCiphertextIsAStatusNotGarbage) {
  Bytes good = Aes256Cbc::Encrypt(DerivedKey(), DerivedIv(), ToBytes("some state text")).bytes;
  Bytes truncated(good.begin(), good.end() - 1);
  struct Case {
    const char* name;
    Bytes cipher;
  } cases[] = {{"empty", {}}, {"not a block multiple", truncated}, {"odd length", Bytes(5, 1)}};
  for (const Case& c : cases) {
    CryptoResult r = Aes256Cbc::Decrypt(DerivedKey(), DerivedIv(), c.cipher);
    EXPECT_EQ(r.status, CryptoStatus::DecryptFailed) << c.name;
    EXPECT_TRUE(r.bytes.empty()) << c.name;
  }
  // Decrypting with another key almost always breaks the padding; this one is known to.
  Bytes otherKey = DerivedKey();
  otherKey[0] ^= 0x01;
  EXPECT_EQ(Aes256Cbc::Decrypt(otherKey, DerivedIv(), good).status, CryptoStatus::DecryptFailed);
}

TEST(Aes256Cbc, RejectsKeysAndIvsOfTheWrongSize) {
  EXPECT_EQ(Aes256Cbc::Encrypt(Bytes(16), DerivedIv(), ToBytes("x")).status, CryptoStatus::InvalidKey);
  EXPECT_EQ(Aes256Cbc::Decrypt(DerivedKey(), Bytes(8), Bytes(16)).status, CryptoStatus::InvalidKey);
}

TEST(SecureRandom, GivesTheRequestedCountAndVaries) {
  CryptoResult a = SecureRandom::Generate(32);
  CryptoResult b = SecureRandom::Generate(32);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(a.bytes.size(), 32u);
  EXPECT_NE(a.bytes, b.bytes);
  EXPECT_TRUE(SecureRandom::Generate(0).ok());
}
