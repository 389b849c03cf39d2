/*
 * Checks the path rules that keep file access below a root. Join builds a path from a root and
 * untrusted parts, IsSafeName judges a single name, NameFromAddress takes a file name out of a web
 * address, and IsUsableRoot decides which roots are acceptable. Refused input gives an empty
 * optional or false.
 */
#include <gtest/gtest.h>

#include "core/storage/StoragePath.h"


using Quillon::StoragePath;

TEST(StoragePath, JoinsAndConfinesRelativePaths) {
  struct Case {
    const char* relative;
    std::optional<std::string> joined;
  } cases[] = {
      {"", "/data/app"},
      {"user.json", "/data/app/user.json"},
      {"images/12/34/", "/data/app/images/12/34"},
      {"vehicles//7///cell/a.jpg", "/data/app/vehicles/7/cell/a.jpg"},
      {"/vehicles/", "/data/app/vehicles"},
      {"//etc/passwd", "/data/app/etc/passwd"},
      {"..", std::nullopt},
      {"../outside", std::nullopt},
      {"images/../../outside", std::nullopt},
      {"images/./a.jpg", std::nullopt},
      {".", std::nullopt},
      {"images\\a.jpg", std::nullopt},
      {"..\\outside", std::nullopt},
      {"...", "/data/app/..."},
      {".hidden", "/data/app/.hidden"},
  };
  // Empty parts are dropped, so vehicles//7///cell/a.jpg loses its extra slashes. Parts that are
  // "." or ".." are refused, not resolved, even where the result would stay inside, as in
  // images/./a.jpg. Three dots are an ordinary name.
  for (const Case& c : cases) {
    auto joined = StoragePath::Join("/data/app", c.relative);
    ASSERT_EQ(joined.has_value(), c.joined.has_value()) << c.relative;
    // The assertion above made both sides agree, so the expected value can be read here.
    if (joined) {
      EXPECT_EQ(joined->string(), *c.joined) << c.relative;
    }
  }
  // The length keeps the zero byte in the string; system calls would end the path there and open
  // "a" instead.
  EXPECT_FALSE(StoragePath::Join("/data/app", std::string("a\0b", 3)).has_value());
  EXPECT_FALSE(StoragePath::Join("", "a").has_value());
  EXPECT_EQ(StoragePath::Join("/data/app/", "a")->string(), "/data/app/a");
  EXPECT_EQ(StoragePath::Join("/data/app", "/images/", "1.jpg")->string(), "/data/app/images/1.jpg");
  // The third argument is held to the same rules, even though ".." would still end inside the
  // root.
  EXPECT_FALSE(StoragePath::Join("/data/app", "images", "../1.jpg").has_value());
}

TEST(StoragePath, SafeNames) {
  for (const char* good : {"a", "a.jpg", "dXNlcg==.json", "...", ".x"}) EXPECT_TRUE(StoragePath::IsSafeName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/"}) EXPECT_FALSE(StoragePath::IsSafeName(bad)) << bad;
  EXPECT_FALSE(StoragePath::IsSafeName(std::string("a\0", 2)));
}

TEST(StoragePath, NamesFromAddressesLoseQueryAndFragment) {
  struct Case {
    const char* address;
    std::optional<std::string> name;
  } cases[] = {
      {"https://img.host/vehicles/7/pic.jpg", "pic.jpg"},
      {"https://img.host/vehicles/7/pic.jpg?X-Amz-Signature=abc/def", "pic.jpg"},
      {"https://img.host/a/pic.jpg#frag/x", "pic.jpg"},
      {"https://img.host/a/pic.jpg?x=1#y", "pic.jpg"},
      {"pic.png", "pic.png"},
      {"https://img.host/a/", std::nullopt},
      {"https://img.host/a/..", std::nullopt},
      {"https://img.host/a/..?x", std::nullopt},
      {"https://img.host/a\\..\\b", std::nullopt},
      {"", std::nullopt},
  };
  // The query and fragment must go before the last slash is looked for; otherwise the address
  // signed with abc/def would give "def".
  for (const Case& c : cases) EXPECT_EQ(StoragePath::NameFromAddress(c.address), c.name) << c.address;
}

TEST(StoragePath, OnlyAbsoluteNonTopRootsMayBeWiped) {
  EXPECT_TRUE(StoragePath::IsUsableRoot("/data/app/"));
  EXPECT_TRUE(StoragePath::IsUsableRoot("/data/app"));
  EXPECT_FALSE(StoragePath::IsUsableRoot("/"));
  EXPECT_FALSE(StoragePath::IsUsableRoot("//"));
  // Absolute as written, but it leads back to the top folder.
  EXPECT_FALSE(StoragePath::IsUsableRoot("/data/.."));
  EXPECT_FALSE(StoragePath::IsUsableRoot(""));
  EXPECT_FALSE(StoragePath::IsUsableRoot("relative/app"));
}
