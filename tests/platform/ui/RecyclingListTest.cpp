/*
 * Checks a list that creates cells just for the entries in view and reuses them while it scrolls.
 * The entry count and a refill, or a new scroll position, decide which indices are live; cells
 * then come from a pool or a custom source and are told their index by a message or a data source.
 * Cells that leave the view go back where they came from. Probe cells record what they were told,
 * so the tests can match each live index with the object showing it. The fixture writes the cell
 * template to a temporary directory, which must be registered before a list can use it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

// A cell that remembers the entry it was told to show.
class ProbeCell : public Component {
 public:
  // Registers in the constructor, so the handler is in place before the cell can be sent its first
  // index. The message has to carry exactly an int; any_cast throws on another type.
  ProbeCell() {
    OnMessageValue(RecyclingListView::INDEX_MESSAGE, [this](const std::any& v) {
      index = std::any_cast<int>(v);
      ++fills;
    });
  }
  int index = -1;
  // Counts messages apart from the index, so that being told the same index again can still be
  // seen.
  int fills = 0;
};

// A cell and data source of its own, as a list's owner supplies one.
class OwnSource : public Component, public IListCellSource, public IListDataSource {
 public:
  // Makes a new object per call and ignores the index, so got equals the number of requests. There
  // is no reuse here.
  Object* GetObject(int) override {
    ++got;
    return runtime().Instantiate(nlohmann::json{{"name", "Own"}, {"rect", {{"sizeDelta", {200, 100}}}}}, gameObject());
  }
  // Hides the cell without destroying it; it stays under this source's object.
  void ReturnObject(Object* cell) override {
    ++returned;
    cell->SetActive(false);
  }
  // Writes the index into the name, which lets a test see which entry a cell was given.
  void ProvideData(Object* cell, int index) override { cell->SetName("Own" + std::to_string(index)); }
  int got = 0, returned = 0;
};

class RecyclingList : public UiFixture {
 protected:
  // The component type is registered before any template naming it is built. The process id in the
  // path keeps test processes running side by side from sharing or deleting each other's files.
  void SetUp() override {
    rt.registry().Register<ProbeCell>("ProbeCell");
    dir = std::filesystem::temp_directory_path() / ("varko-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the directory is put to use.
    std::ofstream(dir / "UI" / "ProbeCell.json")
        << R"({"name":"Cell","rect":{"sizeDelta":[200,50]},"components":[{"type":"ProbeCell"}]})";
    rt.AddTemplateDirectory(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A 200 x 300 list of 50-unit cells, 10 apart, 5 of padding at either end: a step of 60.
  RecyclingListView* Make(const std::string& extra = "", const std::string& tpl = "UI/ProbeCell") {
    // The extra fields follow paddingBottom, so they must begin with a comma. Clamped movement
    // without inertia keeps offsets exact, with no overshoot or coasting.
    Object* o = Build(R"({"name":"List","rect":{"sizeDelta":[200,300]},"components":[{"type":"Image"},
        {"type":"ScrollRect","movementType":"Clamped","inertia":false},
        {"type":"RecyclingListView","cellTemplate":")" + tpl + R"(","spacing":10,"paddingTop":5,
         "paddingBottom":5)" + extra + R"(}],
        "children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
          "children":[{"name":"Content"}]}]})");
    auto* list = o->GetComponent<RecyclingListView>();
    list->onValueChanged.AddListener([this](Vec2 p) { reported.push_back(p.y); });
    return list;
  }
  // Gathers the indices into an ordered set, so comparisons do not depend on the order in which
  // the list holds its cells.
  static std::set<int> Live(const RecyclingListView& list) {
    std::set<int> out;
    for (auto& [i, h] : list.liveCells()) out.insert(i);
    return out;
  }
  static void ExpectCellsShowTheirIndex(const RecyclingListView& list) {
    for (auto& [i, h] : list.liveCells()) {
      // Cells are held through handles that may have lost their object. A failed ASSERT leaves
      // this helper, but the calling test goes on.
      ASSERT_TRUE(h.Get());
      EXPECT_EQ(h.Get()->GetComponent<ProbeCell>()->index, i);
      // Cell 3, for example, has to sit at -(5 + 180) = -185: below the content's top, with y
      // pointing up.
      EXPECT_FLOAT_EQ(h.Get()->rect().anchoredPosition.y, -(5 + 60.0f * static_cast<float>(i)));
      EXPECT_TRUE(h.Get()->activeSelf());
    }
  }

  std::filesystem::path dir;
  std::vector<float> reported;
};

TEST_F(RecyclingList, FillsTheViewFromTheFirstEntryAndSizesTheContent) {
  auto* list = Make();
  list->SetTotalCount(100);
  list->RefillCells();
  // Cell 4 spans 245 to 295 and is still inside the 300 on view; cell 5 would start at 305.
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1, 2, 3, 4}));
  ExpectCellsShowTheirIndex(*list);
  EXPECT_FLOAT_EQ(list->content()->rect().sizeDelta.y, 5 + 100 * 50 + 99 * 10 + 5);
  EXPECT_EQ(list->pool().createdCount(), 5u);
}

TEST_F(RecyclingList, ScrollingKeepsOnlyTheCellsInViewAndReusesThem) {
  auto* list = Make();
  list->SetTotalCount(100);
  list->RefillCells();
  Object* first = list->CellAt(0);
  // The content can scroll 6000 - 300 = 5700 units, so a step of 0.01 moves it 57, a little less
  // than one cell step. The limit lies slightly above 1 because the summed floats may overshoot
  // it.
  for (float p = 0; p <= 1.0001f; p += 0.01f) {
    list->SetNormalizedPosition(p);
    Frame();
    EXPECT_LE(list->liveCells().size(), 6u) << p;  // 300 / 60 + a partly shown one
    ExpectCellsShowTheirIndex(*list);
  }
  EXPECT_LE(list->pool().createdCount(), 7u);
  // At the end the view starts at 5700. Cell 94 ends at 5695 and is out, while cell 95 starts at
  // 5705.
  EXPECT_EQ(Live(*list), (std::set<int>{95, 96, 97, 98, 99}));
  // The first cell object went back to the pool and came out again for a later entry.
  EXPECT_NE(first->GetComponent<ProbeCell>()->index, 0);
  EXPECT_GT(first->GetComponent<ProbeCell>()->fills, 1);
}

TEST_F(RecyclingList, ReportsPositionsFromZeroAtTheFirstEntryToOneAtTheLast) {
  auto* list = Make();
  list->SetTotalCount(100);
  list->RefillCells();
  Frame();
  EXPECT_FLOAT_EQ(list->normalizedPosition().y, 0);
  // The scroll view itself counts the other way: 1 at the top.
  EXPECT_NEAR(list->scrollRect()->verticalNormalizedPosition(), 1, 1e-4);
  list->SetNormalizedPosition(1);
  Frame();
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 1, 1e-4);
  EXPECT_NEAR(list->scrollRect()->verticalNormalizedPosition(), 0, 1e-4);

  list->SetNormalizedPosition(0);
  Frame();
  // Drops the reports made by the jumps above, so the checks below see those of the drag alone.
  reported.clear();
  ui.UpdateLayout();
  Vec2 c = Center(list->gameObject());
  Drag(c, {c.x, c.y - 200});  // finger up: towards later entries
  ASSERT_FALSE(reported.empty());
  // 200 of 5700 units is about 0.035. The tolerance equals 57 units, which leaves room for the
  // distance lost before the drag begins.
  EXPECT_NEAR(reported.back(), 200.0f / (6000 - 300), 0.01);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  // Cell 0 ends at 55, far above the new start of the view.
  EXPECT_EQ(Live(*list).count(0), 0u);
}

TEST_F(RecyclingList, RefillStartsAgainAndClearEmptiesTheList) {
  auto* list = Make();
  list->SetTotalCount(100);
  list->RefillCells();
  list->SetNormalizedPosition(0.5f);
  Frame();
  // Half of 5700, so an offset of about 2850, kept for the return further down.
  const float kept = list->scrollOffset();
  const std::set<int> shown = Live(*list);
  list->RefillCells();
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(list->normalizedPosition().y, 0);
  ExpectCellsShowTheirIndex(*list);

  // A kept offset, between two cells, comes back exactly with the same cells; one past the end
  // stops at the last entry.
  list->ClearCells();
  list->SetTotalCount(100);
  list->RefillCellsAt(kept);
  EXPECT_FLOAT_EQ(list->scrollOffset(), kept);
  EXPECT_EQ(Live(*list), shown);
  ExpectCellsShowTheirIndex(*list);
  list->RefillCellsAt(1e9f);
  EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1);
  list->RefillCells();

  list->SetTotalCount(3);  // fewer entries than fit
  // No refill is needed: lowering the count takes the cells beyond the new end away at once.
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1, 2}));

  size_t made = list->pool().createdCount();
  list->ClearCells();
  EXPECT_TRUE(list->liveCells().empty());
  EXPECT_EQ(list->totalCount(), 0);
  // Just the two paddings of 5 remain. An empty list has no gaps, so the spacing must not be
  // counted as -1 times 10.
  EXPECT_FLOAT_EQ(list->content()->rect().sizeDelta.y, 10);
  // No cell is destroyed by clearing; each one made so far is waiting in the pool.
  EXPECT_EQ(list->pool().pooledCount(), list->pool().createdCount());
  Frame();
  EXPECT_TRUE(list->liveCells().empty());

  list->SetTotalCount(2);
  list->RefillCells();
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1}));
  EXPECT_EQ(list->pool().createdCount(), made);  // pooled cells came back
}

TEST_F(RecyclingList, RefreshAsksAgainForEveryCellShown) {
  auto* list = Make();
  list->SetTotalCount(10);
  list->RefillCells();
  std::vector<int> before;
  // The counts are stored in the list's own order. The comparison below walks the cells the same
  // way, which works because a refresh leaves the same indices live.
  for (auto& [i, h] : list->liveCells()) before.push_back(h.Get()->GetComponent<ProbeCell>()->fills);
  list->RefreshCells();
  size_t k = 0;
  for (auto& [i, h] : list->liveCells()) EXPECT_EQ(h.Get()->GetComponent<ProbeCell>()->fills, before[k++] + 1);
}

TEST_F(RecyclingList, OwnSourcesGiveAndTakeTheCells) {
  auto* list = Make(R"(,"cellSize":100)");
  auto* own = list->gameObject()->AddComponent<OwnSource>();
  // A component that does not implement the source interface is turned down by the return value;
  // the scroll view serves as the example.
  EXPECT_FALSE(list->SetCellSource(list->scrollRect()));  // not a cell source
  ASSERT_TRUE(list->SetCellSource(own));
  ASSERT_TRUE(list->SetDataSource(own));
  list->SetTotalCount(20);
  list->RefillCells();
  // 300 / (100 + 10) rounds up to three cells.
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(list->CellAt(1)->name(), "Own1");
  list->ClearCells();
  // Whatever was taken from a custom source is handed back to that source and not kept in the
  // list's own pool.
  EXPECT_EQ(own->returned, own->got);
}

TEST_F(RecyclingList, HorizontalListsRunLeftToRight) {
  // The scene names neither a scroll view nor a content object, yet scrollRect() is used below, so
  // the list has to provide its own.
  Object* o = Build(R"({"name":"Row","rect":{"sizeDelta":[300,100]},"components":[{"type":"Image"},
      {"type":"RecyclingListView","direction":"Horizontal","cellTemplate":"UI/ProbeCell","cellSize":80,
       "paddingLeft":10,"spacing":20}]})");
  auto* list = o->GetComponent<RecyclingListView>();
  list->SetTotalCount(10);
  list->RefillCells();
  // The step is 80 + 20 = 100. Cell 2 spans 210 to 290 and a fourth would start at 310, outside
  // the width of 300.
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list->CellAt(2)->rect().anchoredPosition.x, 10 + 2 * 100);
  // The cells and the position are checked without a frame in between, so the jump has to take
  // effect within the call.
  list->SetNormalizedPosition(1);
  EXPECT_NEAR(list->normalizedPosition().x, 1, 1e-4);
  EXPECT_EQ(Live(*list).count(9), 1u);
  EXPECT_NEAR(list->scrollRect()->horizontalNormalizedPosition(), 1, 1e-3);
}

TEST_F(RecyclingList, FindsTheScrollContentWhateverTheComponentOrder) {
  // The list stands before the ScrollRect here. It still has to end up with that one and its
  // content, and not add a second.
  Object* o = Build(R"({"name":"List","rect":{"sizeDelta":[200,300]},"components":[
      {"type":"RecyclingListView","cellTemplate":"UI/ProbeCell"},{"type":"Image"},{"type":"ScrollRect"}],
      "children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        "children":[{"name":"Content"}]}]})");
  auto* list = o->GetComponent<RecyclingListView>();
  EXPECT_EQ(list->content(), o->Find("Viewport/Content"));
  EXPECT_EQ(o->GetComponents<ScrollRect>().size(), 1u);
  list->SetTotalCount(10);
  list->RefillCells();
  EXPECT_EQ(list->CellAt(0)->parent(), o->Find("Viewport/Content"));
}

TEST_F(RecyclingList, AListFilledWhileHiddenShowsItsCellsWhenShown) {
  Object* o = Build(R"({"name":"List","active":false,"rect":{"sizeDelta":[200,300]},"components":[
      {"type":"Image"},{"type":"ScrollRect"},{"type":"RecyclingListView","cellTemplate":"UI/ProbeCell"}]})");
  auto* list = o->GetComponent<RecyclingListView>();
  list->SetTotalCount(10);
  list->RefillCells();
  Frame();
  // While the object is inactive the filling is held back: the count is remembered but no cells
  // are made.
  EXPECT_TRUE(list->liveCells().empty());
  o->SetActive(true);
  Frame();
  // Without spacing or padding the step is the template's 50, so exactly six cells fit into 300.
  EXPECT_EQ(Live(*list), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(RecyclingList, AMissingTemplateShowsNoCellsAndDoesNotFail) {
  auto* list = Make("", "UI/NoSuchCell");
  list->SetTotalCount(50);
  list->RefillCells();
  // Several frames run, so later attempts to fill the view have to cope with the missing template
  // as well.
  Frames(3);
  EXPECT_TRUE(list->liveCells().empty());
}

}  // namespace
}  // namespace varko::testing
