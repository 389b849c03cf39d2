/*
 * Builds small object trees from JSON, drives three vehicle widgets through their calls and button
 * clicks, and checks the resulting texts, visibility, fill amounts and positions. The base fixture
 * registers the widget types that the JSON refers to by name, and a derived fixture adds the
 * larger tree for the paged inspection view. Objects are looked up by slash-separated paths, so a
 * name changed in a tree must also be changed in the lookups.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestFixture.h"
#include "vehicle/widgets/InspectionDetailsControl.h"
#include "vehicle/widgets/VehicleFipeControl.h"
#include "vehicle/widgets/VehicleItemCell.h"

namespace varko::testing {
namespace {

class VehicleWidgets : public UiFixture {
 protected:
  // gtest constructs a new fixture for each test, so the registration is done before a test body
  // first calls Build.
  VehicleWidgets() {
    rt.registry().Register<VehicleItemCell>("VehicleItemCell");
    rt.registry().Register<VehicleFipeControl>("VehicleFipeControl");
    rt.registry().Register<InspectionDetailsControl>("InspectionDetailsControl");
  }
  // Ids count up from 1 in argument order and an empty name uses one too: {"A", "", "B"} gets ids
  // 1, 2 and 3. Row names in the cell follow the position from 0 instead, so the two numbers
  // differ by one.
  static DatabaseModel::ObjectList Names(std::initializer_list<const char*> names) {
    DatabaseModel::ObjectList list;
    int id = 1;
    for (const char* n : names) list.values.push_back({id++, n});
    return list;
  }
  // Container starts without children, so the rows a test counts there come from the widget.
  Object* ItemCell() {
    return Build(R"({"name": "Cell", "components": [{"type": "VehicleItemCell"}], "children": [
      {"name": "Container"},
      {"name": "ButtonUp", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "ButtonDown", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
  }
  // A missing row yields a marker text instead of a null dereference, so a failed comparison names
  // the row that was not found.
  std::string RowText(Object* cell, const std::string& row) {
    Object* o = cell->Find("Container/" + row + "/Text");
    return o ? o->GetComponent<Text>()->text() : "<no row " + row + ">";
  }
};

TEST_F(VehicleWidgets, ItemCellRowsFollowTheElementIndexAndStartCollapsed) {
  Object* cell = ItemCell();
  auto* c = cell->GetComponent<VehicleItemCell>();
  // Switched off first, so that the activeSelf check below proves Initialize turns the cell on.
  cell->SetActive(false);
  // The empty middle name gets no row but keeps its index: three names give two rows, numbered 0
  // and 2.
  c->Initialize(Names({"Airbag duplo", "", "Freios ABS"}));
  EXPECT_TRUE(cell->activeSelf());
  Object* container = cell->Find("Container");
  ASSERT_EQ(container->ChildCount(), 2u);
  EXPECT_EQ(RowText(cell, "VehicleItemText0"), "Airbag duplo");
  EXPECT_EQ(RowText(cell, "VehicleItemText2"), "Freios ABS");
  EXPECT_FALSE(c->expanded());
  EXPECT_TRUE(cell->Find("ButtonDown")->activeSelf());

  cell->Find("ButtonDown")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(c->expanded());
  EXPECT_TRUE(cell->Find("ButtonUp")->activeSelf());
  EXPECT_FALSE(cell->Find("ButtonDown")->activeSelf());

  // Cleared and filled again in one frame: only the new rows are there, collapsed.
  c->Clear();
  c->Initialize(Names({"Ar-condicionado"}));
  EXPECT_FALSE(c->expanded());
  ASSERT_EQ(container->ChildCount(), 1u);
  EXPECT_EQ(RowText(cell, "VehicleItemText0"), "Ar-condicionado");
  // Work left for the end of the frame must neither drop the new row nor bring back the cleared
  // ones.
  Frame();
  EXPECT_EQ(container->ChildCount(), 1u);

  c->Clear();
  c->Initialize(Names({"", ""}));
  EXPECT_TRUE(cell->activeSelf()) << "a list of empty names still shows its cell";
  EXPECT_EQ(container->ChildCount(), 0u);
}

TEST_F(VehicleWidgets, ItemNamesAreShownAsTheyCome) {
  Object* cell = ItemCell();
  cell->GetComponent<VehicleItemCell>()->Initialize(Names({"<b>Teto</b> solar"}));
  Text* t = cell->Find("Container/VehicleItemText0/Text")->GetComponent<Text>();
  // The expected string still holds the tags, so they must count as literal characters and not as
  // formatting.
  EXPECT_EQ(t->plainText(), "<b>Teto</b> solar");
}

TEST_F(VehicleWidgets, FipeChartFillsAgainstTheLargerValue) {
  Object* chart = Build(R"({"name": "Fipe", "components": [{"type": "VehicleFipeControl"}], "children": [
    {"name": "Graphics", "children": [
      {"name": "FIPE", "components": [{"type": "Image", "imageType": "Filled"}], "children": [
        {"name": "Line", "children": [{"name": "ValueText", "components": [{"type": "Text"}]}]}]},
      {"name": "Vehicle", "components": [{"type": "Image", "imageType": "Filled"}], "children": [
        {"name": "Line", "children": [{"name": "ValueText", "components": [{"type": "Text"}]}]}]}]}]})");
  auto* fipe = chart->GetComponent<VehicleFipeControl>();
  auto fill = [&](const char* bar) { return chart->Find(std::string("Graphics/") + bar)->GetComponent<Image>()->fillAmount(); };
  auto line = [&](const char* bar) { return chart->Find(std::string("Graphics/") + bar + "/Line")->rect().anchoredPosition.y; };
  auto label = [&](const char* bar) {
    return chart->Find(std::string("Graphics/") + bar + "/Line/ValueText")->GetComponent<Text>()->text();
  };
  // The larger value is the full bar: 50 / 100 fills 0.5 and 100 / 100 fills 1.0. The lines sit at
  // matching heights, 100 and 200.
  fipe->Initialize(50, 100);
  EXPECT_FLOAT_EQ(fill("FIPE"), 0.5f);
  EXPECT_FLOAT_EQ(fill("Vehicle"), 1.0f);
  EXPECT_FLOAT_EQ(line("FIPE"), 100);
  EXPECT_FLOAT_EQ(line("Vehicle"), 200);
  EXPECT_EQ(label("FIPE"), "R$ 50");
  // Now the first value is the larger one, so the scale must switch sides. 89990.5 is exact as a
  // float, so the label can be compared without rounding digits.
  fipe->Initialize(89990.5f, 80000);
  EXPECT_FLOAT_EQ(fill("FIPE"), 1.0f);
  EXPECT_EQ(label("FIPE"), "R$ 89990.5");
  // With both values zero a plain ratio would be 0 / 0; the bars must come out at 0, and a NaN
  // would fail these comparisons.
  fipe->Initialize(0, 0);
  EXPECT_FLOAT_EQ(fill("FIPE"), 0.0f);
  EXPECT_FLOAT_EQ(line("Vehicle"), 0.0f);
}

class InspectionPager : public VehicleWidgets {
 protected:
  // The order of inspectionList is the page order, and detailsContainer names the child object
  // shown for that page. The expected titles are the inspectionNameKey strings themselves.
  Object* Pager() {
    return Build(R"({"name": "InspectionDetails", "components": [{"type": "InspectionDetailsControl", "inspectionList": [
        {"type": "OriginSearch", "inspectionNameKey": "origin", "inspectionTextKey": "origin-text", "detailsContainer": "Origin"},
        {"type": "Mechanics", "inspectionNameKey": "mechanics", "inspectionTextKey": "mechanics-text", "detailsContainer": "Mechanics"},
        {"type": "Tires", "inspectionNameKey": "tires", "inspectionTextKey": "tires-text", "detailsContainer": "Tires"}]}],
      "children": [
        {"name": "ControlCell", "children": [
          {"name": "InspectionName", "components": [{"type": "Text"}]},
          {"name": "NextButton", "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "PreviousButton", "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "InfoText", "components": [{"type": "Text"}]},
        {"name": "Origin", "children": [{"name": "CrlvDetail"}, {"name": "DutDetail"}, {"name": "TheftDetail"}]},
        {"name": "Mechanics"},
        {"name": "Tires", "children": [{"name": "StepTirePercent", "children": [{"name": "Percent", "children": [
          {"name": "Text", "components": [{"type": "Text"}]}]}]}]}]})");
  }
  static std::string Title(Object* pager) { return pager->Find("ControlCell/InspectionName")->GetComponent<Text>()->text(); }
};

TEST_F(InspectionPager, MarksShowOnlyForOneAndTheSectionsWrap) {
  Object* pager = Pager();
  auto* control = pager->GetComponent<InspectionDetailsControl>();
  DatabaseModel::VehicleInspection inspection;
  // The three marks cover the cases 1, 2 and 0; only the 1 may switch its detail object on, so a
  // plain non-zero test would wrongly show DutDetail.
  inspection.pesquisa_procedencia.crlv = 1;
  inspection.pesquisa_procedencia.dut = 2;
  inspection.pesquisa_procedencia.furto = 0;
  inspection.pneus.pneu_step = 85;
  control->Initialize(inspection);
  EXPECT_EQ(Title(pager), "origin");
  EXPECT_TRUE(pager->Find("Origin")->activeSelf());
  EXPECT_FALSE(pager->Find("Tires")->activeSelf());
  EXPECT_TRUE(pager->Find("Origin/CrlvDetail")->activeSelf());
  EXPECT_FALSE(pager->Find("Origin/DutDetail")->activeSelf());
  EXPECT_FALSE(pager->Find("Origin/TheftDetail")->activeSelf());
  // Tires is still hidden here, so its text must be filled by Initialize and not on paging to it.
  EXPECT_EQ(pager->Find("Tires/StepTirePercent/Percent/Text")->GetComponent<Text>()->text(), "85%");

  // Steps from index 0 back to index 2, and the Next below from 2 to 0.
  control->Previous();
  EXPECT_EQ(Title(pager), "tires") << "previous on the first shows the last";
  EXPECT_FALSE(pager->Find("Origin")->activeSelf());
  control->Next();
  EXPECT_EQ(Title(pager), "origin") << "next on the last shows the first";
  // The click goes through the button's own listener, which must page just as Next does, here from
  // index 0 to 1.
  pager->Find("ControlCell/NextButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(Title(pager), "mechanics");
  EXPECT_TRUE(pager->Find("Mechanics")->activeSelf());

  // Another vehicle starts again at the first section, every other block hidden.
  control->Initialize(DatabaseModel::VehicleInspection{});
  // The pager stood on index 1 before this second Initialize, so the check fails if the old
  // position is kept.
  EXPECT_EQ(control->currentIndex(), 0);
  EXPECT_FALSE(pager->Find("Mechanics")->activeSelf());
  // This mark was switched on by the first record, so one left over from it would show up here.
  EXPECT_FALSE(pager->Find("Origin/CrlvDetail")->activeSelf());
}

}  // namespace
}  // namespace varko::testing
