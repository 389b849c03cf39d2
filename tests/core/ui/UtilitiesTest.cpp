/*
 * Checks small helpers that the interface code builds on: angle clamping, shuffling, listing and
 * removing child objects, copying a component, and text, colour and number conversion. Most tests
 * call plain functions on literal values; the child listing needs a bare runtime with an empty
 * scene, and the copy test uses two free-standing InterfaceManager objects.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ui/InterfaceManager.h"
#include "core/ui/ListUtils.h"
#include "core/ui/StringUtils.h"
#include "core/ui/TransformExtensions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

using namespace varko;

TEST(ClampAngle, Table) {
  // Results lie on the 0 to 360 scale, so -10 comes back as 350 and the lower limit -30 as 330. An
  // angle of -40, which is 320, is raised to 330. Note that 200 also ends at 330 and not at 60.
  struct Case {
    float angle, from, to, expected;
  } cases[] = {{-10, -30, 60, 350}, {-40, -30, 60, 330}, {70, -30, 60, 60}, {30, -30, 60, 30}, {200, -30, 60, 330}};
  for (auto& c : cases) EXPECT_FLOAT_EQ(TransformUtils::ClampAngle(c.angle, c.from, c.to), c.expected) << c.angle;
}

TEST(Shuffle, SingleElementUnchangedAndPermutationsUniform) {
  std::mt19937 gen(42);
  std::vector<int> one{5};
  IListExtensions::Shuffle(one, gen);
  EXPECT_EQ(one, std::vector<int>{5});
  std::map<std::vector<int>, int> seen;
  const int trials = 60000;
  for (int i = 0; i < trials; ++i) {
    std::vector<int> v{1, 2, 3};
    IListExtensions::Shuffle(v, gen);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Six orders share 60000 shuffles, so each is expected about 10000 times, give or take 1000. The
  // fixed seed makes the counts repeat from run to run.
  for (auto& [perm, n] : seen) EXPECT_NEAR(n, trials / 6, trials / 60);  // within 10%
}

TEST(TransformExtensionsTest, ChildrenListingAndSorting) {
  auto clock = std::make_shared<VirtualClock>();
  SimulatedDevice device;
  Runtime rt(clock, device, ".");
  Scene& s = rt.CreateEmptyScene("S", 0);
  Object* parent = s.CreateRoot("P");
  EXPECT_FALSE(TransformExtensions::GetChilds(parent, true).has_value());  // no list at all
  // Created out of order on purpose, with "c" inactive, so that both sorting and the handling of
  // inactive children show in the results.
  for (const char* n : {"b", "a", "c"}) parent->CreateChild(n);
  parent->Find("c")->SetActive(false);
  auto all = TransformExtensions::GetChilds(parent, true);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[0]->name(), "a");
  EXPECT_EQ((*all)[2]->name(), "c");
  // With the third argument false the inactive "c" is left out; the listing below passes true and
  // gets it back, in first place.
  auto active = TransformExtensions::GetChilds(parent, false, false);
  EXPECT_EQ(active->size(), 2u);
  auto desc = TransformExtensions::GetChilds(parent, false, true, true);
  EXPECT_EQ((*desc)[0]->name(), "c");
  // Takes inactive children as well, and the count is 0 at once, with no frame in between.
  TransformExtensions::RemoveChilds(parent);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST(CopyComponentTest, KeepListLeavesHistoryAndReplacesPublicSettings) {
  InterfaceManager a, b;
  a.interfacesDontBack = {"X"};
  a.interfaceAction = InterfaceManager::InterfaceAction::DontBack;
  a.interfaceObjects.push_back({});
  b.AddHistoric(InterfaceManager::InterfaceHistoric("Home"));
  // Copies from a to b but skips the members named in the list, so b keeps its own history entry
  // while its settings become those of a.
  CopyComponent(a, b, {"interfaceHistoricTree"});
  EXPECT_EQ(b.interfacesDontBack, std::vector<std::string>{"X"});
  EXPECT_EQ(b.interfaceAction, InterfaceManager::InterfaceAction::DontBack);
  EXPECT_EQ(b.interfaceObjects.size(), 1u);
  ASSERT_EQ(b.history().size(), 1u);
  EXPECT_EQ(b.history()[0].name, "Home");
}

TEST(StringUtilsTest, Table) {
  EXPECT_EQ(Lib::StringUtils::RemoveDiacritics("ação é Ñandú"), "acao e Nandu");
  // An accented letter is dropped here and not turned into its plain form: "Çarro" gives "arro"
  // only if Ç is dropped, so the expected "CarroNovo" shows that accents are removed first.
  EXPECT_EQ(Lib::StringUtils::RemoveSpecialCharacters("Çarro-Novo #1 ok_/."), "CarroNovo 1 ok_/.");
  EXPECT_EQ(Lib::StringUtils::UppercaseAndLowecaseWords("joÃO da SILVA"), "João Da Silva");
  EXPECT_EQ(Lib::ConvertUtils::CharToInt32(U'7'), 7);
  EXPECT_EQ(Lib::ConvertUtils::CharToInt32(U'x'), -1);
  EXPECT_EQ(Lib::ColorUtility::ColorToHex(Lib::ColorUtility::HexToColor("#1A2b3C")), "1A2B3C");
  EXPECT_FLOAT_EQ(FloatExtensions::Truncate(3.14159f, 2), 3.14f);
}
