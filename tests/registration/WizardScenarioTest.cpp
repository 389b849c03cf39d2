/*
 * Drives the registration wizard by taps in the running app and checks it from both ends: the
 * screen and `manager->CurrentRegister` on one side, the simulator's request log and stored saves
 * on the other. The fixture signs in a sample user and turns step numbers into scene paths; the
 * tests enter from the bottom bar and walk on by the next buttons. Replies arrive between frames,
 * so a tap that starts a change is followed by a wait for its effect. The log and the saves cover
 * the whole run, so a test that measures a change takes a baseline first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"
#include "registration/RegisterStepView.h"
#include "registration/VehicleRegisterManager.h"
#include "registration/VehicleRegisterView.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/ScriptedReply.h"
#include "tools/operator-sim/endpoints/RegisterStore.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;

// Indexed by step minus one, in wizard order: step 7 reads CELLS[6], PicturesCell, the step the
// pending list shows as "Step 7 - Pictures". Steps run from 1 to 10; 0 or 11 would read outside
// the array.
const char* const CELLS[] = {"VehicleInfoCell", "PriceSimulationCell", "AdditionalInfoCell", "OwnerInfoCell",
                             "ContractCell",    "DocumentsCell",       "PicturesCell",       "FlawsCell",
                             "PanoramicInteriorCell", "AR360Cell"};

// The real program at home against the simulator, with a sample user signed in (Carla may take
// the panoramic and 360 steps).
class WizardScenarioTest : public ::testing::Test {
 protected:
  // The user is set after StartAtHome, because the managers are reached through the application
  // object, which exists only once the scene has started, and before a test opens the wizard.
  void SetUp() override {
    harness = AppHarness::StartAtHome();
    ASSERT_TRUE(harness);
    DatabaseModel::User carla;
    carla.id = 3;
    carla.name = "Carla Mendes Ribeiro";
    carla.email = "carla.ribeiro@example.com";
    carla.is_authenticated = true;
    carla.panoramic_interior = true;
    carla.exterior_360 = true;
    harness->app()->Manager<AccountManager>()->currentUser = carla;
    manager = harness->app()->Manager<VehicleRegisterManager>();
  }

  std::string Cell(int step) const { return std::string("Canvas/VehicleRegister/ScrollView/Viewport/Content/") + CELLS[step - 1]; }
  Object* Part(int step, const std::string& path) const { return harness->Find(Cell(step) + "/" + path); }
  // A container that is missing reads as closed, so a wait on this simply goes on while the
  // wizard's cells are not there yet.
  bool Open(int step) const {
    Object* c = Part(step, "Container");
    return c && c->activeInHierarchy();
  }
  bool Ok(int step) const {
    Object* o = Part(step, "Button/OkIcon");
    return o && o->activeInHierarchy();
  }
  bool Until(const std::function<bool()>& p) { return harness->RunUntilNetworked(p); }
  // All three conditions must hold at the same check: an open step under a loading overlay is not
  // ready, since the overlay would take the next tap.
  bool WizardShowsStep(int step) {
    return Until([&] { return harness->Screen() == "VehicleRegister" && Open(step) && !harness->navigator()->IsLoading(); });
  }
  // Tap succeeds once the button is found, not once the wizard has moved, so the caller waits for
  // the result itself.
  void Next(int step) {
    ASSERT_TRUE(harness->Tap(Cell(step) + "/Container/ButtonContainer/NextButton")) << step;
  }
  // Counts from the simulator's start, including what the app asked for on its way to the home
  // screen.
  int Count(const std::string& endpoint) const {
    int n = 0;
    for (const auto& r : harness->sim()->Log()) n += r.endpoint == endpoint ? 1 : 0;
    return n;
  }
  nlohmann::ordered_json Saves() const { return operator_sim::register_store::Saves(harness->sim()->State()); }
  // Tells saves that made a new registration from those that updated one; a result of 1 after
  // several saves means they did not produce duplicates.
  int Created() const {
    int n = 0;
    for (const auto& s : Saves()) n += s["created"].get<bool>() ? 1 : 0;
    return n;
  }
  // The path of the confirmation's yes button, wherever the navigator put the pop-up.
  std::string ConfirmYes() const {
    // Depth-first search for the first shown object whose name contains "ConfirmPopUp"; hidden
    // ones are passed over. It is a std::function because the lambda has to call itself by name.
    std::function<Object*(Object*)> find = [&](Object* o) -> Object* {
      if (o->name().find("ConfirmPopUp") != std::string::npos && o->activeInHierarchy()) return o;
      for (const auto& c : o->children())
        if (Object* f = find(c.get())) return f;
      return nullptr;
    };
    Object* popUp = find(harness->Find("Canvas"));
    return popUp ? popUp->Path() + "/Window/ButtonContainer/YesButton" : std::string("none");
  }
  bool ConnectionWindowShown() const { return harness->navigator()->ConnectionErrorWindowExists(); }
  // Walks from the open step `from` to `to` by the next buttons.
  void WalkTo(int from, int to) {
    // WalkTo(2, 7) taps next on steps 2 to 6 and ends with step 7 open but not passed. A step's OK
    // icon is checked only after the following step shows, when the step is complete.
    for (int s = from; s < to; ++s) {
      Next(s);
      ASSERT_TRUE(WizardShowsStep(s + 1)) << "after the next button of step " << s;
      EXPECT_TRUE(Ok(s));
    }
  }
  void EnterFromBottomBar() {
    ASSERT_TRUE(harness->Tap("Canvas/BottomBar/AnnounceButton"));
    ASSERT_TRUE(WizardShowsStep(1));
  }

  std::unique_ptr<AppHarness> harness;
  // Not owned here: it belongs to the app that `harness` runs and must not be used after the
  // harness is gone.
  VehicleRegisterManager* manager = nullptr;
};

TEST_F(WizardScenarioTest, WalksEveryStepLeavesAndResumesFromThePendingListAtTheStepReached) {
  EnterFromBottomBar();
  // Step 1 shows its title and the line that its contents are not there yet.
  EXPECT_EQ(Part(1, "Button/Title")->GetComponent<Text>()->text(), "Vehicle data");
  EXPECT_NE(Part(1, "Container/Placeholder")->GetComponent<Text>()->text().find("not available"), std::string::npos);
  Next(1);
  ASSERT_TRUE(WizardShowsStep(2));
  EXPECT_EQ(Saves().size(), 0u) << "nothing is saved before the price step is done";
  WalkTo(2, 7);
  EXPECT_EQ(Created(), 1);
  const int id = manager->CurrentRegister.id;
  ASSERT_GT(id, 0);
  // Back at step 7 leaves at once and keeps the registration on the server.
  ASSERT_TRUE(harness->Tap("Canvas/VehicleRegister/TopBar/BackButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "Home"; }));
  // Empties the local copy, so the id compared after resuming must come from reopening the
  // registration and not from what was left in memory.
  manager->CurrentRegister = DatabaseModel::VehicleRegisterInfo();

  ASSERT_TRUE(Until([&] { return !harness->navigator()->IsLoading(); }));
  ASSERT_TRUE(harness->Tap("Canvas/BottomBar/AnnounceButton"));
  ASSERT_TRUE(Until([&] {
    Object* c = harness->Find("Canvas/PendingVehicleRegister/ScrollView/Viewport/Content");
    return harness->Screen() == "PendingVehicleRegister" && c && c->ChildCount() == 1 && !harness->navigator()->IsLoading();
  }));
  Object* cell = harness->Find("Canvas/PendingVehicleRegister/ScrollView/Viewport/Content")->GetChild(0);
  EXPECT_EQ(cell->Find("Top/StepText")->GetComponent<Text>()->text(), "Step 7 - Pictures");
  ASSERT_TRUE(harness->Tap(cell->Find("Button")->Path()));
  ASSERT_TRUE(WizardShowsStep(7));
  EXPECT_EQ(manager->CurrentRegister.id, id);
  for (int s = 1; s <= 6; ++s) EXPECT_TRUE(Ok(s)) << s;
  EXPECT_FALSE(Ok(7));
  // Headers of steps passed for good no longer open; the flaws header opens only once reached.
  ASSERT_TRUE(harness->Tap(Cell(1) + "/Button"));
  // Gives the tap two frames to take effect; without them the checks that nothing opened could
  // pass too early.
  harness->Frame(2);
  EXPECT_TRUE(Open(7));
  EXPECT_FALSE(Open(1));

  WalkTo(7, 10);
  Next(10);
  ASSERT_TRUE(Until([&] { return harness->navigator()->isShowingWarningOrConfirm(); }));
  ASSERT_TRUE(harness->Tap(ConfirmYes()));
  ASSERT_TRUE(Until([&] {
    Object* end = harness->Find("Canvas/VehicleRegister/EndRegisterLoading");
    return end && end->activeInHierarchy();
  }));
  EXPECT_EQ(Count("VehicleRegister/setRegisterFinished"), 1);
  ASSERT_TRUE(harness->Tap("Canvas/VehicleRegister/EndRegisterLoading/Window/OkButton"));
  ASSERT_TRUE(Until([&] { return harness->Screen() == "ExperienceRate"; }));
}

TEST_F(WizardScenarioTest, ADroppedCheckIsTriedTwiceThenEvery2_5SecondsAndTheRegistrationSavedOnceWhenTheServerAnswers) {
  EnterFromBottomBar();
  WalkTo(1, 4);
  manager->CurrentRegister.plate = "ABC1D23";
  manager->CurrentRegister.email = "typed@example.com";
  // The autosave is between passes: time it so no pass falls in the window below.
  const size_t savesBefore = Saves().size();
  // The walk to step 4 may already have made checks, so the expected 2, 3 and 4 below are
  // differences from this number.
  const int checksBefore = Count("Vehicle/checkConnection");
  // Three failures cover the two immediate checks and the first timed one; the fourth check finds
  // the script used up and gets the normal answer.
  harness->sim()->Script("Vehicle/checkConnection", {ScriptedReply::Status(503, "down"), ScriptedReply::Status(503, "down"),
                                                     ScriptedReply::Status(503, "down")});
  Next(4);
  ASSERT_TRUE(Until([&] { return ConnectionWindowShown(); }));
  EXPECT_EQ(Count("Vehicle/checkConnection") - checksBefore, 2) << "two checks at once";
  EXPECT_TRUE(harness->navigator()->IsLoading() == false);
  // Then one every 2.5 s: the third fails too, the fourth is answered.
  harness->Advance(2.4);
  EXPECT_EQ(Count("Vehicle/checkConnection") - checksBefore, 2);
  ASSERT_TRUE(Until([&] { return Count("Vehicle/checkConnection") - checksBefore == 3; }));
  EXPECT_TRUE(ConnectionWindowShown());
  ASSERT_TRUE(Until([&] { return Count("Vehicle/checkConnection") - checksBefore == 4 && !ConnectionWindowShown(); }));
  ASSERT_TRUE(WizardShowsStep(4)) << "the interrupted next is not repeated";
  EXPECT_FALSE(Open(5));
  // One save of the kept registration, with what was typed before the outage.
  ASSERT_TRUE(Until([&] { return Saves().size() >= savesBefore + 1; }));
  // The list grows at its end, so the old size is the index of the first later save: with 3 saves
  // before, this reads entry 3, the fourth.
  const auto saved = Saves()[savesBefore];
  // The walk past the price step already made the registration, so this save has to update it.
  EXPECT_FALSE(saved["created"].get<bool>());
  EXPECT_EQ(saved["envelope"]["register_data"]["plate"], "ABC1D23");
  EXPECT_EQ(saved["envelope"]["register_data"]["email"], "typed@example.com");
  EXPECT_EQ(saved["envelope"]["register_data"]["current_step"], 4);
  EXPECT_EQ(manager->CurrentRegister.plate, "ABC1D23");
}

TEST_F(WizardScenarioTest, SavesEveryTenSecondsAndMakesNoSecondRegistrationUnderASlowFirstSave) {
  EnterFromBottomBar();
  WalkTo(1, 2);
  // Holds back the reply that carries the new registration's id, so the autosave comes due while
  // the app still has id 0.
  harness->sim()->Script("VehicleRegister/saveVehicleRegisterInfo", {ScriptedReply::Delay(15000)});
  Next(2);
  ASSERT_TRUE(WizardShowsStep(3));
  // Two passes fall due while the first save, which makes the registration, is unanswered.
  harness->Advance(10.5, 0.25);
  // The two calls add up to 20.5 s, in 42 and then 40 frames, so two ten-second marks fall inside
  // wherever the autosave's cycle stands.
  harness->Advance(10.0, 0.25);
  ASSERT_TRUE(Until([&] { return manager->CurrentRegister.id != 0; }));
  ASSERT_TRUE(Until([&] { return Saves().size() >= 2; }));
  EXPECT_EQ(Created(), 1);
  // From then on one save every 10 s of the virtual clock, all of the same registration.
  const size_t before = Saves().size();
  for (int pass = 1; pass <= 3; ++pass) {
    harness->Advance(10.0, 0.25);
    ASSERT_TRUE(Until([&] { return Saves().size() >= before + static_cast<size_t>(pass); })) << pass;
  }
  // The loop's >= would let extra saves through; this does not. With `before` at 2 the loop waits
  // for 3, 4 and 5, and the total must still be 5.
  EXPECT_EQ(Saves().size(), before + 3);
  EXPECT_EQ(Created(), 1);
  for (const auto& s : Saves()) EXPECT_EQ(s["id"], manager->CurrentRegister.id);
}

}  // namespace
}  // namespace varko::test
