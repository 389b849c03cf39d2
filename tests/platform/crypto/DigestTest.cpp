#include <gtest/gtest.h>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

using namespace platform::crypto;

TEST(Digest, KnownVectors) {
  EXPECT_EQ(Hex::Encode(Digest::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Hex::Encode(Digest::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex::Encode(Digest::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex::Encode(Digest::Md5("The quick brown fox jumps over the lazy dog")),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Digest::Sha1(ToBytes("abc")), Digest::Sha1("abc"));
}

TEST(Digest, HmacSha256Rfc4231) {
  Bytes key(20, 0x0b);
  EXPECT_EQ(Hex::Encode(Digest::HmacSha256(key, "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(Hex::Encode(Digest::HmacSha256(ToBytes("Jefe"), "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  Bytes longKey(131, 0xaa);
  EXPECT_EQ(Hex::Encode(Digest::HmacSha256(longKey, "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  EXPECT_EQ(Digest::HmacSha256(Bytes{}, "").size(), Digest::SHA256_SIZE);
}
