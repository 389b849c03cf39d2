/*
 * Checks that copies of a texture handle share one asset, so destroying it through one copy makes
 * the others read as empty and return null.
 */
#include <gtest/gtest.h>

#include "platform/media/Texture.h"

using namespace platform::media;

TEST(TextureHandle, EveryCopyReadsAsEmptyOnceDestroyed) {
  TextureHandle a = TextureHandle::Create(Texture(4, 2));
  TextureHandle b = a;
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Width(), 4);
  EXPECT_EQ(b->Pixels().size(), 4u * 2u * 4u);
  EXPECT_TRUE(a.SameAsset(b));
  a.Destroy();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(b.get(), nullptr);
  b.Destroy();  // destroying twice is harmless
  EXPECT_FALSE(TextureHandle());
}
