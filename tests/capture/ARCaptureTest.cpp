/*
 * Drives the real program with a scripted AR session and checks the manager's device check and
 * settings, the overlay's messages and buttons, and the planes, marks and vehicle frame placed in
 * the scene. StartWith is the common entry: it turns a JSON timeline into a session and installs
 * it before the scene starts. Tests then move the clock with Advance, which also brings the
 * timeline's events, or wait for the simulator with RunUntilNetworked. The seconds in a timeline
 * and the arguments of Advance therefore belong together: changing one usually means changing the
 * other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "capture/ARManager.h"
#include "capture/ar/ARGeneratePlaneVisualizer.h"
#include "capture/ar/ARSystem.h"
#include "capture/ar/ARSystemView.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "main/Driver.h"
#include "platform/ar/ARComponents.h"
#include "platform/ar/SimulatedARSession.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/MeshComponents.h"
#include "platform/scene3d/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ShapeGraphic.h"
#include "platform/ui/Text.h"
#include "tests/support/AppHarness.h"

namespace varko {
namespace {

using ar::ARSessionState;
using ar::SimulatedARSession;
using operator_sim::ScriptedReply;
using test::AppHarness;

// The real program with a simulated AR session playing `timeline` from its start.
std::unique_ptr<AppHarness> StartWith(const std::string& timeline) {
  AppHarness::Options options;
  options.startSimulator = true;
  auto h = std::make_unique<AppHarness>(std::move(options));
  auto session = std::make_shared<SimulatedARSession>();
  std::string error;
  // EXPECT and not ASSERT, because the ASSERT macros compile only in functions that return void. A
  // timeline that does not parse is reported here and the start goes on.
  EXPECT_TRUE(session->LoadText(timeline, error)) << error;
  // Has to come before Start: the program checks the device while starting, and the first test
  // below reads what that check stored.
  ar::ARSession::Install(h->runtime(), session);
  // A failed start gives null, which is why callers assert the pointer before using it.
  if (!h->Start("Main")) return nullptr;
  return h;
}

ARManager* Manager(AppHarness& h) { return h.app()->Manager<ARManager>(); }

TEST(ARManagerTest, TheStartUpCheckStoresWhatTheDeviceCanDo) {
  struct Case {
    const char* timeline;
    ARManager::ARCompatibility want;
  };
  // The pair is installed first, compatible second, so a device that still needs the services is
  // {false, true}.
  const Case cases[] = {
      {R"({"availability": "unsupported", "availabilityAfter": 1})", {false, false}},
      {R"({"availability": "needs-install", "availabilityAfter": 1})", {false, true}},
      {R"({"availability": "ready", "availabilityAfter": 1})", {true, true}},
  };
  for (const Case& c : cases) {
    auto h = StartWith(c.timeline);
    ASSERT_TRUE(h);
    // The answer is due at 1 s: 0.5 s is before it, and the further second ends at 1.5 s, after
    // it. The value before the answer equals the unsupported one, so only the other two cases show
    // a change.
    h->Advance(0.5);
    EXPECT_EQ(Manager(*h)->arCompatibility, ARManager::ARCompatibility(false, false)) << "not answered yet: " << c.timeline;
    h->Advance(1);
    EXPECT_EQ(Manager(*h)->arCompatibility, c.want) << c.timeline;
  }
}

TEST(ARManagerTest, AnAvailabilityThatIsNeverAnsweredEndsAsUnavailableAfterTheBound) {
  auto h = StartWith(R"({"availability": "never"})");
  ASSERT_TRUE(h);
  int answers = 0;
  // Starts as the opposite of the expected pair, so {false, false} can only have come from the
  // callback.
  std::pair<bool, bool> got{true, true};
  Manager(*h)->CheckARCompatibility([&](bool installed, bool compatible) {
    ++answers;
    got = {installed, compatible};
  });
  // Stops one second short of the bound, where no answer may have come; the next 1.5 s end half a
  // second past it. The count then shows that the timeout answers exactly once.
  h->Advance(ARManager::AVAILABILITY_TIMEOUT_SECONDS - 1, 0.25);
  EXPECT_EQ(answers, 0);
  h->Advance(1.5, 0.25);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, (std::pair<bool, bool>{false, false}));
  EXPECT_EQ(Manager(*h)->arCompatibility, ARManager::ARCompatibility(false, false));
}

TEST(ARManagerTest, CheckInstallsTheServicesWhenTheyAreMissingAndAnswersOnce) {
  struct Case {
    const char* timeline;
    std::optional<bool> answer;  // after the installation's time
    ARManager::ARCompatibility after;
    // Seconds to advance before the answer is read. A value above 1 also makes the test look after
    // the first second, when nothing may have been answered.
    double wait;
  };
  // Only a finished installation turns the first half of the pair true. Declined or endless, it
  // leaves {false, true}: the device stays capable, but the caller is told it is not usable now.
  const Case cases[] = {
      {R"({"availability": "needs-install", "install": "ready", "installAfter": 2})", true, {true, true}, 3},
      {R"({"availability": "needs-install", "install": "declined", "installAfter": 2})", false, {false, true}, 3},
      {R"({"availability": "needs-install", "install": "never"})", false, {false, true}, ARManager::INSTALL_TIMEOUT_SECONDS + 1},
      {R"({"availability": "unsupported"})", false, {false, false}, 0.1},
      {R"({"availability": "ready"})", true, {true, true}, 0.1},
  };
  for (const Case& c : cases) {
    auto h = StartWith(c.timeline);
    ASSERT_TRUE(h);
    h->Advance(0.5);
    int answers = 0;
    std::optional<bool> got;
    Manager(*h)->Check([&](bool usable) {
      ++answers;
      got = usable;
    });
    // With installAfter 2 and wait 3, the test looks at 1 s, where the installation is still
    // running, and again at 4 s. The cases with 0.1 skip the first look, since their answer needs
    // no installation and may already be there.
    if (c.wait > 1) {
      h->Advance(1);
      EXPECT_EQ(answers, 0) << c.timeline;
    }
    h->Advance(c.wait, 0.25);
    EXPECT_EQ(answers, 1) << c.timeline;
    // Compared as optionals, so a callback that never ran (empty) is not mistaken for the answer
    // false.
    EXPECT_EQ(got, c.answer) << c.timeline;
    EXPECT_EQ(Manager(*h)->arCompatibility, c.after) << c.timeline;
  }
}

class ARSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = StartWith(R"({"availability": "ready"})");
    ASSERT_TRUE(h);
    h->Advance(0.5);
  }
  // Runs the settings task to its end: 1 success, -1 failure.
  int Load() {
    // 0 means not answered. If the wait runs out, 0 is returned and matches neither the 1 nor the
    // -1 that the tests expect.
    int result = 0;
    ARManager* m = Manager(*h);
    m->GetARSettings([&] { result = 1; }, [&] { result = -1; });
    EXPECT_TRUE(h->RunUntilNetworked([&] { return result != 0; }));
    return result;
  }
  std::unique_ptr<AppHarness> h;
};

TEST_F(ARSettingsTest, StandardSettingsLoadAndFailuresKeepTheEarlierOnes) {
  // Starting the program does not load the settings; they stay empty until someone asks for them.
  EXPECT_FALSE(Manager(*h)->arSettings);
  // A scripted reply is used up by the request it answers. After that the simulator replies by
  // itself again, which the last load of this test relies on.
  h->sim()->Script("App/getARStandardSettings",
                   {ScriptedReply::Record({{"time_to_take_a_photo", 1000}, {"camera_photo_height", 1500},
                                           {"margin_camera_distance", 100}, {"margin_camera_height", 50},
                                           {"margin_camera_vertical_angle", 5}, {"margin_camera_horizontal_angle", 8}})});
  ASSERT_EQ(Load(), 1);
  ASSERT_TRUE(Manager(*h)->arSettings);
  EXPECT_EQ(Manager(*h)->arSettings->camera_photo_height, 1500);
  // A timeout marker, a refusal, an empty body, garbage and an HTTP error all have to end in the
  // failure callback. The 1500 and 100 checked afterwards come from the first record, so a partly
  // overwritten record would show.
  for (auto reply : {ScriptedReply::Marker("timeOut"), ScriptedReply::Marker("false"), ScriptedReply::Empty(),
                     ScriptedReply::Garbage(), ScriptedReply::Status(500, "oops")}) {
    h->sim()->Script("App/getARStandardSettings", {reply});
    EXPECT_EQ(Load(), -1);
    ASSERT_TRUE(Manager(*h)->arSettings);
    EXPECT_EQ(Manager(*h)->arSettings->camera_photo_height, 1500);
    EXPECT_EQ(Manager(*h)->arSettings->margin_camera_distance, 100);
  }
  // The simulator's own standard record.
  ASSERT_EQ(Load(), 1);
  // 750 differs from the 1000 scripted at the start, which proves that a later success replaces
  // the earlier record.
  EXPECT_EQ(Manager(*h)->arSettings->time_to_take_a_photo, 750);
}

// The second argument of CheckARSettings stands for the request for the user's own settings: it
// receives a callback and answers with a record or with nullopt. An empty function means that
// nobody is signed in.
TEST_F(ARSettingsTest, TheCaptureTakesTheUsersSettingsElseTheStandardOnes) {
  Object* screen = h->navigator()->GetInterface("ARSystem");
  ASSERT_NE(screen, nullptr);
  auto* system = screen->Find("ARSessionOrigin")->GetComponent<ARSystem>();
  ASSERT_NE(system, nullptr);
  ARManager* m = Manager(*h);
  // Signed in, the user's record arrives: it wins.
  system->CheckARSettings(*m, [](auto answer) { answer(DatabaseModel::ARSettings{1000, 1500, 100, 50, 5, 8}); });
  // The record counts in thousandths: a camera_photo_height of 1500 becomes 1.5 here.
  EXPECT_FLOAT_EQ(system->settings()._CAMERA_HEIGHT_PHOTO, 1.5f);
  EXPECT_FLOAT_EQ(system->settings().RollBand(), 4);
  // The user's request fails and nothing is loaded yet: the standard settings are asked for.
  system->CheckARSettings(*m, [](auto answer) { answer(std::nullopt); });
  ASSERT_TRUE(h->RunUntilNetworked([&] { return m->arSettings.has_value(); }));
  // The wait above ends as soon as the manager holds the record; these frames give the system time
  // to take it over.
  h->Frame(2);
  EXPECT_FLOAT_EQ(system->settings()._CAMERA_HEIGHT_PHOTO, 1.4f);
  // Loaded already: used at once. Nobody signed in: requested.
  m->arSettings->camera_photo_height = 1250;
  system->CheckARSettings(*m, [](auto answer) { answer(std::nullopt); });
  // Read without a frame in between, so the value must have been taken during the call itself.
  // 1250 also differs from the simulator's own 1400, so the two sources cannot be confused.
  EXPECT_FLOAT_EQ(system->settings()._CAMERA_HEIGHT_PHOTO, 1.25f);
  h->sim()->Script("App/getARStandardSettings", {ScriptedReply::Marker("false")});
  system->CheckARSettings(*m, {});
  h->Advance(1);
  EXPECT_FLOAT_EQ(system->settings()._CAMERA_HEIGHT_PHOTO, 1.25f) << "a failed request changes nothing";
}

// A camera 1.4 above the floor, tilted down by 25 degrees. At 1 s a 3 by 3 floor and a small patch
// appear. At 2 s the floor gets an outline whose first and third edges cross at (0.5, 0.5), which
// cannot be filled as a simple polygon. At 3 s the patch is merged into the floor.
const char* FLOOR_TIMELINE = R"({
  "availability": "ready",
  "scene": {"floorY": 0, "vehicle": {"position": [0, 0, 4], "yaw": 90, "color": "#1d4ed8"}},
  "events": [
    {"t": 0, "tracking": "limited", "reason": "initializing"},
    {"t": 0, "pose": {"position": [0, 1.4, 0], "euler": [25, 0, 0]}},
    {"t": 0.5, "tracking": "tracking"},
    {"t": 1, "plane": {"id": "floor", "center": [0, 0, 2.5], "size": [3, 3],
                       "boundary": [[-1.5, -1.5], [1.5, -1.5], [1.5, 1.5], [-1.5, 1.5]]}},
    {"t": 1, "plane": {"id": "patch", "center": [1.5, 0, 2], "boundary": [[0, 0], [0.5, 0], [0.5, 0.5]]}},
    {"t": 2, "plane": {"id": "floor", "boundary": [[0, 0], [1, 1], [1, 0], [0, 1]]}},
    {"t": 3, "plane": {"id": "patch", "subsumedBy": "floor"}}
  ]})";

class AROverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = StartWith(FLOOR_TIMELINE);
    ASSERT_TRUE(h);
    // The overlay is opened only after Home has finished loading, so that its back button has a
    // settled screen to return to.
    ASSERT_TRUE(h->RunUntilNetworked([&] { return h->Screen() == "Home" && !h->navigator()->IsLoading(); }));
    h->navigator()->SetInterface("ARSystem", false, true);
    h->Frame();
    view = h->Find("Canvas/ARSystem")->GetComponent<ARSystemView>();
    ASSERT_NE(view, nullptr);
    lm = h->app()->GetLocalizationManager();
  }
  bool Shows(const std::string& text) {
    for (auto& t : Driver::VisibleTexts(h->runtime()))
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  // A part of the overlay, shown or not.
  Object* Obj(const std::string& path) { return view->object().Find(path); }
  // A path that finds nothing counts as not shown, so take care with the spelling of a path that
  // is used only with EXPECT_FALSE.
  bool Active(const std::string& path) {
    Object* o = Obj(path);
    return o && o->activeInHierarchy();
  }
  ar::ARPlaneManager* Planes() { return Obj("ARSessionOrigin")->GetComponent<ar::ARPlaneManager>(); }
  // Null for an id the tracker does not know, either not yet seen or already dropped.
  ARGeneratePlaneVisualizer* Visualizer(const std::string& id) {
    ar::ARPlane* p = Planes()->Find(id);
    return p ? p->GetComponent<ARGeneratePlaneVisualizer>() : nullptr;
  }
  float Alpha(const std::string& path) { return Obj(path)->GetComponent<Image>()->color().a; }
  std::unique_ptr<AppHarness> h;
  ARSystemView* view = nullptr;
  LocalizationManager* lm = nullptr;
};

TEST_F(AROverlayTest, OpensOverTheCameraPictureWithTheWayBackAndKeepsTheDisplayAwake) {
  EXPECT_EQ(h->Screen(), "ARSystem");
  // The display is kept awake only while the overlay is open; the check after the back button
  // shows that the system's own setting returns.
  EXPECT_EQ(h->device().sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_TRUE(Active("BackButton"));
  EXPECT_TRUE(Active("RestartButton"));
  EXPECT_FALSE(Active("MessagePanel"));
  EXPECT_FALSE(Active("SoundOff"));
  EXPECT_FALSE(Active("ConfirmPositionButton"));
  EXPECT_FALSE(Active("VehicleInfo"));
  // The camera picture comes from the running session, so its texture is looked at only after some
  // frames.
  h->Advance(1);
  auto* picture = Obj("CameraBackground")->GetComponent<RawImage>();
  ASSERT_TRUE(picture->texture());
  EXPECT_GT(picture->texture()->width, 100);
  ASSERT_TRUE(h->Tap("Canvas/ARSystem/BackButton"));
  h->Frame(2);
  EXPECT_EQ(h->Screen(), "Home");
  EXPECT_EQ(h->device().sleepTimeout(), SleepTimeout::SystemSetting);
}

TEST_F(AROverlayTest, MessagesChangeOnceAndBringTheirHint) {
  view->StartMarking();
  EXPECT_TRUE(Active("ConfirmPositionButton"));
  EXPECT_TRUE(Shows(lm->GetValue("find-front-wheel")));
  EXPECT_TRUE(Active("HelperMessageImage"));
  EXPECT_EQ(Obj("HelperMessageImage")->GetComponent<Image>()->sprite(), "Images/ar-front-tire-mark");
  // The outline starts at full strength with a new message and then fades. After 0.5 s it is
  // roughly half gone; the wide band below leaves room for frame steps.
  EXPECT_FLOAT_EQ(Alpha("MessagePanel/OutlineImage"), 1);
  h->Advance(0.5);
  const float half = Alpha("MessagePanel/OutlineImage");
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.7f);
  // The same key again changes nothing, not even the hint it asks for.
  view->SetMessage("find-front-wheel", "warning", true);
  // No frame has run since `half` was read, so a message that started over would show as 1 here.
  EXPECT_FLOAT_EQ(Alpha("MessagePanel/OutlineImage"), half);
  EXPECT_TRUE(Active("HelperMessageImage"));
  EXPECT_FALSE(Active("HelperMessageObject/Icon"));
  // A new text with no image hides the hint shown before.
  view->SetMessage("plain words", "", false);
  EXPECT_TRUE(Shows("plain words"));
  EXPECT_FALSE(Active("HelperMessageImage"));
  view->SetMessage("look out", "warning", false);
  // The second argument picks the helper picture: "warning" shows Icon, "hold-with-hands" shows
  // Image, and switching to one hides the other.
  EXPECT_TRUE(Active("HelperMessageObject/Icon"));
  view->SetMessage("hold it", "hold-with-hands", false);
  EXPECT_FALSE(Active("HelperMessageObject/Icon"));
  EXPECT_TRUE(Active("HelperMessageObject/Image"));
  // The confirm button asks for the back tyre, on a second press too.
  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(h->Tap("Canvas/ARSystem/ConfirmPositionButton"));
    h->Frame();
    EXPECT_TRUE(Shows(lm->GetValue("find-back-wheel")));
    EXPECT_EQ(Obj("HelperMessageImage")->GetComponent<Image>()->sprite(), "Images/ar-back-tire-mark");
  }
  EXPECT_EQ(h->Screen(), "ARSystem");
}

TEST_F(AROverlayTest, TargetFlashAndButtons) {
  view->SetTargetIcon(true);
  EXPECT_TRUE(Active("TargetIcon"));
  // The colour may be set on every frame; the counter shows that only a change of type repaints
  // the target, so five equal calls count as one.
  for (int i = 0; i < 5; ++i) {
    view->SetTargetColor("type2");
    h->Frame();
  }
  EXPECT_EQ(view->targetRecolours(), 1);
  auto* dot = Obj("TargetIcon/TargetPaint/Dot")->GetComponent<Text>();
  // Compared exactly, hence hex bytes over 255 instead of rounded decimals.
  EXPECT_EQ(dot->color(), (Color{0x25 / 255.0f, 0x63 / 255.0f, 0xEB / 255.0f, 1}));
  view->SetTargetColor("type1");
  EXPECT_EQ(view->targetRecolours(), 2);
  // The flash fades on unscaled time: a paused capture still sees it go.
  h->runtime().time().SetTimeScale(0);
  view->SetFlash();
  EXPECT_FLOAT_EQ(Alpha("FlashImage"), 1);
  h->Advance(1.1);
  EXPECT_FLOAT_EQ(Alpha("FlashImage"), 0);
  // Restored so that the rest of the test does not run with frozen time.
  h->runtime().time().SetTimeScale(1);
  view->OnMuteSwitchChanged(true);
  EXPECT_TRUE(Active("SoundOff"));
  view->OnMuteSwitchChanged(false);
  EXPECT_FALSE(Active("SoundOff"));
  view->SetBackground(true);
  EXPECT_TRUE(Active("BackgroundImage"));
  view->DesactiveButtons();
  EXPECT_FALSE(Active("RestartButton"));
  EXPECT_TRUE(Active("BackButton")) << "the way back stays";
  // Undoes both earlier steps: the restart button hidden just above and the target icon switched
  // on at the start of the test.
  view->Reset();
  EXPECT_TRUE(Active("RestartButton"));
  EXPECT_FALSE(Active("TargetIcon"));
}

TEST_F(AROverlayTest, DebugReadOuts) {
  Obj("DebugARTracking")->SetActive(true);
  view->SetDebugVector(1, 2.5f, -3);
  // Numbers are written in their shortest form: 1 and not 1.0, with the sign kept.
  EXPECT_EQ(Obj("DebugARTracking/VectorText")->GetComponent<Text>()->text(), "(1, 2.5, -3)");
  view->SetDebugDistance(0.5f, 1);
  view->SetDebugDistance(2, 1);
  view->SetDebugDistance(0.25f, 1);
  // The newest value stands on top and only the one before it is kept: after 0.5, 2 and 0.25 the
  // text holds 0.25 and 2, and 0.5 has dropped out. The tracking text below is ordered the same
  // way.
  EXPECT_EQ(Obj("DebugARTracking/DistanceText")->GetComponent<Text>()->text(),
            "<color=#00FFBC>0.25</color>\n2\n");
  view->SetDebugTrack("Tracking", "None");
  view->SetDebugTrack("Limited", "Initializing");
  EXPECT_EQ(Obj("DebugARTracking/TrackingText")->GetComponent<Text>()->text(),
            "<color=#00FFBC>TRACKING STATE: Limited\nNOT TRACKING REASON: Initializing</color>\n"
            "TRACKING STATE: Tracking\nNOT TRACKING REASON: None\n");
}

TEST_F(AROverlayTest, PlanesAreMeshedDrawnHitAndMerged) {
  // Passes the plane events at 1 s. The two later steps of one second each are for the crossing
  // outline at 2 s and the merge at 3 s.
  h->Advance(1.2);
  ARGeneratePlaneVisualizer* floor = Visualizer("floor");
  ARGeneratePlaneVisualizer* patch = Visualizer("patch");
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(patch, nullptr);
  // The mesh is shared with the filter and the collider; the line follows the boundary.
  Object& fo = floor->object();
  EXPECT_EQ(fo.GetComponent<MeshFilter>()->sharedMesh, floor->mesh());
  EXPECT_EQ(fo.GetComponent<MeshCollider>()->sharedMesh, floor->mesh());
  // Four corners are filled by two triangles, which makes six indices.
  EXPECT_EQ(floor->mesh()->triangles.size(), 6u);
  auto* line = fo.GetComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 4);
  // Outline point (1.5, -1.5) becomes x 1.5 and z -1.5 at height 0. The plane's centre at z 2.5 is
  // not added, so the line's points are relative to the plane.
  EXPECT_EQ(line->GetPosition(1), (Vector3{1.5f, 0, -1.5f}));
  EXPECT_TRUE(fo.GetComponent<MeshRenderer>()->enabled());
  auto& material = *fo.GetComponent<MeshRenderer>()->material;
  // The default of -1 lies outside the range checked below, so a property that was never written
  // cannot pass.
  EXPECT_EQ(material.GetFloat("_UvRotation", -1), floor->uvRandomValue());
  EXPECT_GE(floor->uvRandomValue(), 0);
  EXPECT_LT(floor->uvRandomValue(), 360);
  EXPECT_EQ(material.GetVector("_PlaneNormal"), (Vector4{0, 1, 0, 0}));
  // The colour is read from the material until set; setting it writes the material.
  EXPECT_EQ(floor->GetColor(), (Color{1, 1, 1, 0x4D / 255.0f}));
  floor->SetColor({0.1f, 0.4f, 0.9f, 0.5f});
  EXPECT_EQ(material.GetColor("_GridColor"), (Color{0.1f, 0.4f, 0.9f, 0.5f}));
  EXPECT_NE(Visualizer("patch")->object().GetComponent<MeshRenderer>()->material->GetColor("_GridColor"),
            material.GetColor("_GridColor"))
      << "each plane has its own material";
  // The camera's ray through the middle of the view hits the floor plane.
  auto* camera = Obj("ARSessionOrigin/ARCamera")->GetComponent<Camera>();
  RaycastHit hit;
  // From 1.4 up and 25 degrees down the ray meets the ground 1.4 / tan 25, about 3.0, ahead. The
  // floor reaches from z 1 to z 4, so it is hit, while the patch starts at x 1.5, to the side of
  // the ray.
  ASSERT_TRUE(Physics::Raycast(h->runtime(), camera->ViewportPointToRay(0.5f, 0.5f), hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_EQ(&hit.collider->object(), &fo);
  // Both planes are drawn over the picture, their lines last.
  auto& shapes = Obj("Planes")->GetComponent<ShapeGraphic>()->shapes;
  EXPECT_EQ(shapes.size(), 4u);
  // A self-crossing boundary: the old mesh and line stay.
  const Mesh before = *floor->mesh();
  h->Advance(1);
  EXPECT_EQ(floor->mesh()->triangles, before.triangles);
  // The crossing outline has four points too, so the count alone proves little; the position of
  // point 1 shows that the old line is still there.
  EXPECT_EQ(line->positionCount(), 4);
  EXPECT_EQ(line->GetPosition(1), (Vector3{1.5f, 0, -1.5f}));
  // Merged into the floor: the patch's visualiser and collider go off at the next frame.
  h->Advance(1);
  // The merged patch is switched off part by part and not destroyed at once, so the pointer taken
  // earlier can still be read here.
  EXPECT_FALSE(patch->enabled());
  EXPECT_FALSE(patch->object().GetComponent<MeshCollider>()->enabled());
  EXPECT_FALSE(patch->object().GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(patch->object().GetComponent<LineRenderer>()->enabled());
  EXPECT_EQ(shapes.size(), 2u);
}

TEST_F(AROverlayTest, TheVehicleFrameAndSpotsAreBuiltAsObjects) {
  auto* system = Obj("ARSessionOrigin")->GetComponent<ARSystem>();
  // Null selects a built-in vehicle. The 3 is then ignored, whereas the call with a real version
  // below stores it.
  system->GetVehicleInfo(nullptr, 3);
  EXPECT_FLOAT_EQ(system->dimensions().length, 4.661f);
  EXPECT_EQ(system->_currentPhoto, 0) << "the fallback vehicle does not touch the photo number";
  DatabaseModel::SpecificationVersion version{1800, 1550, 4000, 1500, 2700, true};
  system->GetVehicleInfo(&version, 3);
  EXPECT_EQ(system->_currentPhoto, 3);
  system->SetDimensionsWidth(1500);
  Object* front = system->AddWheelMarker({0, 0, 0}, Quaternion::Euler(0, 30, 0));
  // Gives the mark something visible, so that the check further down can show it being hidden once
  // the frame is built.
  front->CreateChild("Marker");
  system->AddWheelMarker({0, 0, -3}, {});
  // Two marks at one place give no frame.
  system->_wheelReferenceObjects.resize(1);
  // Half a unit higher but at the same x and z as the front mark. Height does not count for the
  // axis, so there is no direction from one mark to the other.
  system->AddWheelMarker({0, 0.5f, 0}, {});
  EXPECT_FALSE(system->CheckWheelbaseDimensions());
  // Drops the rejected back mark and keeps the front one, which the next attempt builds on.
  system->_wheelReferenceObjects.resize(1);
  Object* back = system->AddWheelMarker({0, 0, -3}, {});
  auto frame = system->CheckWheelbaseDimensions();
  ASSERT_TRUE(frame);
  // The marks were set 3 apart but this vehicle's wheelbase is 2.7, so the back mark is pulled
  // along the axis to that distance; the front mark is the fixed end.
  EXPECT_NEAR(Transform3D::Of(*back).position().z, -2.7f, 1e-4f);
  EXPECT_FALSE(front->GetChild(0)->activeSelf());
  ASSERT_EQ(system->_wheelReferenceObjects.size(), 4u);
  Vector3 c = frame->first->position();
  // Half of the width of 1.5 set above gives x 0.75, and half of the wheelbase of 2.7 gives z
  // -1.35.
  EXPECT_NEAR(c.x, 0.75f, 1e-4f);
  EXPECT_NEAR(c.y, 0.6f, 1e-4f);
  EXPECT_NEAR(c.z, -1.35f, 1e-4f);
  EXPECT_NEAR(frame->first->eulerAngles().y, 30, 1e-3f) << "the centre keeps the camera's yaw at the front mark";
  EXPECT_EQ(Transform3D::Of(*frame->first->object().Find("Cube")).localScale, (Vector3{0.1f, 0.1f, 0.1f}));
  system->CalcCameraPosition(*frame->first, system->PhotoDirectionFor(2));
  // The person stands on the vehicle's long axis, 4.5 behind the centre: -1.35 - 4.5 = -5.85.
  EXPECT_NEAR(Transform3D::Of(*system->_personObject.Get()).position().z, -1.35f - 4.5f, 1e-4f);
  EXPECT_NEAR(Transform3D::Of(*system->_personObject.Get()).position().y, 1.4f, 1e-4f);
  EXPECT_NEAR(Transform3D::Of(*system->_nearRingObject.Get()).position().y, 1.0f, 1e-4f);
  EXPECT_EQ(Transform3D::Of(*system->_farRingObject.Get()).localScale, (Vector3{40, 40, 40}));
}

TEST_F(AROverlayTest, ConfirmMarksTheBackTyreThenBuildsTheFrameAndRestartRemovesEverything) {
  auto* system = Obj("ARSessionOrigin")->GetComponent<ARSystem>();
  h->Advance(1.5);
  // The floor must exist before the restart, or its absence at the end of the test would prove
  // nothing.
  ASSERT_NE(Planes()->Find("floor"), nullptr);
  view->StartMarking();
  system->AddWheelMarker({0, 0, 0}, {});
  // One mark: the back tyre is marked next, the button stays.
  ASSERT_TRUE(h->Tap("Canvas/ARSystem/ConfirmPositionButton"));
  h->Frame();
  // Index of the wheel being marked: 0 is the front one, 1 the back one.
  EXPECT_EQ(system->_currentSettingWheel, 1);
  EXPECT_FALSE(system->_wheelReferencesHasInstatiate);
  EXPECT_TRUE(Active("ConfirmPositionButton"));
  EXPECT_EQ(system->_vehicleCenterObject.Get(), nullptr);
  // A back mark on the front one gives no axis: it is marked again.
  system->AddWheelMarker({0, 0.3f, 0}, {});
  ASSERT_TRUE(h->Tap("Canvas/ARSystem/ConfirmPositionButton"));
  h->Frame();
  // The refused mark has been removed again, so the front mark is still the only one and the index
  // stays at the back wheel.
  EXPECT_EQ(system->_wheelReferenceObjects.size(), 1u);
  EXPECT_EQ(system->_currentSettingWheel, 1);
  EXPECT_TRUE(Active("ConfirmPositionButton"));
  EXPECT_FALSE(Active("TargetIcon"));
  // Both marks: the frame, the first photo's spot along the axis, the target instead of the button.
  system->AddWheelMarker({0, 0, -3}, {});
  ASSERT_TRUE(h->Tap("Canvas/ARSystem/ConfirmPositionButton"));
  h->Frame();
  EXPECT_TRUE(system->_wheelReferencesHasInstatiate);
  EXPECT_EQ(system->_wheelReferenceObjects.size(), 4u);
  ASSERT_NE(system->_vehicleCenterObject.Get(), nullptr);
  ASSERT_NE(system->_personObject.Get(), nullptr);
  EXPECT_TRUE(system->_setCameraToPersonPosition);
  EXPECT_FALSE(Active("ConfirmPositionButton"));
  EXPECT_TRUE(Active("TargetIcon"));
  // Both positions are copied now, because the restart below empties the handles they are read
  // from.
  const Vector3 centre = Transform3D::Of(*system->_vehicleCenterObject.Get()).position();
  const Vector3 spot = Transform3D::Of(*system->_personObject.Get()).position();
  // Photo 0 is taken square to the axis (front to back, +Z here), on the marks' left.
  EXPECT_NEAR(spot.z, centre.z, 1e-3f);
  // The centre is compared and not the marks, since the frame extends sideways from the marked
  // side by half the vehicle's width.
  EXPECT_LT(spot.x, centre.x - 4);

  // Set by hand to a value other than 0, so that the reset done by the restart can be seen.
  system->_currentPhoto = 5;
  ASSERT_TRUE(h->Tap("Canvas/ARSystem/RestartButton"));
  h->Frame();
  EXPECT_EQ(system->_currentPhoto, 0);
  EXPECT_TRUE(system->_wheelReferenceObjects.empty());
  EXPECT_EQ(system->_currentSettingWheel, 0);
  EXPECT_FALSE(system->_setCameraToPersonPosition);
  // The handles have to read null after the restart; a later capture starts by placing these
  // objects anew.
  for (auto* placed : {&system->_vehicleCenterObject, &system->_personObject, &system->_nearRingObject,
                       &system->_farRingObject, &system->_sphereCastObject, &system->_invisibleObject})
    EXPECT_EQ(placed->Get(), nullptr);
  EXPECT_EQ(Obj("ARSessionOrigin")->Find("Anchor"), nullptr);
  EXPECT_EQ(Planes()->Find("floor"), nullptr) << "the tracker starts anew";
  EXPECT_TRUE(Active("BackgroundImage"));
  EXPECT_FALSE(Active("TargetIcon"));
  EXPECT_TRUE(Active("BackButton"));
  EXPECT_TRUE(Active("RestartButton"));
}

// Broken timelines: nothing crashes, and the overlay keeps its way back.
TEST(AROverlayBadInputTest, BrokenTimelinesLeaveAWorkingOverlay) {
  // The first timeline has no planes and checks only opening and leaving. In the second, the
  // outlines have no point, one point, two points, three points on one line, a coordinate that is
  // not a number, one of 1e30, and a centre at infinity. NaN and Infinity are written as strings
  // because JSON has no such numbers. The poses then add a NaN position and an enormous angle.
  const char* timelines[] = {
      R"({"availability": "never"})",
      R"({"availability": "ready", "events": [
          {"t": 0, "plane": {"id": "a", "center": [0, 0, 2], "boundary": []}},
          {"t": 0, "plane": {"id": "b", "center": [0, 0, 2], "boundary": [[0, 0]]}},
          {"t": 0, "plane": {"id": "c", "center": [0, 0, 2], "boundary": [[0, 0], [1, 1]]}},
          {"t": 0, "plane": {"id": "d", "center": [0, 0, 2], "boundary": [[0, 0], [1, 1], [2, 2]]}},
          {"t": 0, "plane": {"id": "e", "center": [0, 0, 2], "boundary": [[0, 0], ["NaN", 1], [1, 0]]}},
          {"t": 0, "plane": {"id": "f", "center": [0, 0, 2], "boundary": [[0, 0], [1e30, 1], [1, 0]]}},
          {"t": 0, "plane": {"id": "g", "center": ["Infinity", 0, 2], "boundary": [[0, 0], [1, 1], [1, 0]]}},
          {"t": 0.1, "pose": {"position": [0, "NaN", 0]}},
          {"t": 0.2, "pose": {"position": [0, 1.4, 0], "euler": [1e30, 0, 0]}}]})",
  };
  for (const char* timeline : timelines) {
    auto h = StartWith(timeline);
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->RunUntilNetworked([&] { return h->Screen() == "Home" && !h->navigator()->IsLoading(); }));
    h->navigator()->SetInterface("ARSystem", false, true);
    // One second takes the session past its last event at 0.2 s, so all the broken input has been
    // played before the checks.
    h->Advance(1);
    EXPECT_EQ(h->Screen(), "ARSystem");
    auto& shapes = h->Find("Canvas/ARSystem/Planes")->GetComponent<ShapeGraphic>()->shapes;
    EXPECT_TRUE(shapes.empty()) << "no plane gives a mesh: " << timeline;
    ASSERT_TRUE(h->Tap("Canvas/ARSystem/BackButton")) << timeline;
    h->Frame(2);
    EXPECT_EQ(h->Screen(), "Home") << timeline;
  }
}

}  // namespace
}  // namespace varko
