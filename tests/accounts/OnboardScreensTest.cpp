/*
 * Walks the buyer, seller, documents and AR onboarding pagers in a running app and checks which
 * panel texts show and which narration clips reach a recording audio sink. A fixture test starts
 * at the home screen, opens a pager by a home button or through the navigator, then moves on by
 * taps, swipes and the back button. Clips arrive by download, so a test waits for the first one to
 * start, or for the queue to go quiet, before it judges what was heard. The sink's record grows
 * through the whole test, which is why some checks compare with a size taken earlier. The table
 * test at the top needs no app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "accounts/screens/OnboardView.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "tests/support/FakeContracts.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "main/Driver.h"
#include "platform/media/AudioPlayback.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SnapPager.h"
#include "platform/ui/UiSystem.h"
#include "registration/VehicleRegisterManager.h"
#include "tests/support/AppHarness.h"

namespace varko {
namespace {

using operator_sim::ScriptedReply;
using platform::media::AudioClipHandle;
using platform::media::RecordingAudioSink;
using test::AppHarness;
using test::FakeRegistration;

// The panel's name alone decides the clip. LastPanel takes the last of the list, so 4 clips give
// 3, but a list of one gives no index. Otherwise the digits after a single dash count, whatever
// stands before it: Panel-2 gives 2. Trailing letters, a second dash or a number too large to hold
// give no index instead of a partial one. The number is not held against the list's length (-3
// with 2 clips still gives 3), so whoever uses the index has to check the range.
TEST(OnboardClipIndex, NamesPickTheirClip) {
  struct Case {
    const char* name;
    size_t clips;
    std::optional<size_t> index;
  };
  const Case cases[] = {
      {"LastPanel", 1, std::nullopt}, {"LastPanel", 2, 1},         {"LastPanel", 4, 3},
      {"-0", 4, 0},                   {"-3", 4, 3},                {"-3", 2, 3},  // past the list: nothing plays
      {"Panel-2", 4, 2},              {"Panel", 4, std::nullopt},  {"-", 4, std::nullopt},
      {"-x", 4, std::nullopt},        {"-2a", 4, std::nullopt},    {"-2-3", 4, std::nullopt},
      {"--1", 4, std::nullopt},       {"-99999999999999999999999", 4, std::nullopt},
  };
  // A failing row does not end the loop, and the streamed name and count tell which row it was.
  for (const Case& c : cases) EXPECT_EQ(OnboardView::ClipIndex(c.name, c.clips), c.index) << c.name << " " << c.clips;
}

// Clip numbers start at 0 while the text keys start at 1: Clip("buyer", 0) is
// buyer_onboarding_0.ogg and goes with onboard-buyer-1-title.
std::string Clip(const std::string& stem, int i) { return stem + "_onboarding_" + std::to_string(i) + ".ogg"; }

// The real program's first scene against the in-process simulator, carried to the home screen;
// the pagers are walked by taps and swipes, and the recording sink tells what was heard.
class OnboardScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the harness starts, so that lines logged during startup are caught too. The
    // lambda holds this fixture, so it must be taken out again before the fixture goes.
    previousSink = Log::SetSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    harness = AppHarness::StartAtHome();
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the harness
    // and the sink without checking them.
    ASSERT_TRUE(harness);
    nav = harness->navigator();
    lm = harness->app()->GetLocalizationManager();
    sink = AudioPlayback::Of(harness->runtime()).recording();
    ASSERT_NE(sink, nullptr);
  }
  void TearDown() override {
    // The app goes first, while the capturing sink is still in place for whatever it logs on the
    // way down; only then is the former sink put back.
    harness.reset();
    Log::SetSink(previousSink);
  }

  bool Pump(const std::function<bool()>& predicate) { return harness->RunUntilNetworked(predicate); }
  // Until the download queue and the network are quiet.
  bool Settle() {
    // The three counts are checked together because a download still waiting in the queue has no
    // request in flight: the network alone could look quiet too early.
    DownloadManager* downloads = harness->app()->GetDownloadManager();
    return Pump([&] {
      return harness->http().InFlight() == 0 && downloads->currentDownloads() == 0 && downloads->waitingCount() == 0;
    });
  }
  // Matches a part of any visible text, so a title inside a longer label counts. An empty string
  // would match the first visible text, so the keys passed through T must have a translation.
  bool Shows(const std::string& text) {
    for (auto& t : Driver::VisibleTexts(harness->runtime()))
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  std::string T(std::string_view key) const { return lm->GetValue(key); }
  // The panel argument may go on to a child: Panel("BuyerOnBoard", "-0/Button") gives
  // Canvas/BuyerOnBoard/Pager/Viewport/Content/-0/Button.
  std::string Panel(const std::string& screen, const std::string& panel) const {
    return "Canvas/" + screen + "/Pager/Viewport/Content/" + panel;
  }
  // A failed assertion returns from this helper only; the test is marked failed but its body runs
  // on.
  void Tap(const std::string& path) {
    ASSERT_TRUE(harness->Tap(path)) << path;
    harness->Advance(0.5);  // the pager settles
  }
  // A finger across the pager: leftwards brings the next panel in; `fraction` of the width.
  void Swipe(float fraction) {
    // A positive fraction starts at 90% of the width and a negative one at 10%, which leaves room
    // for the drag. Swipe(0.6) runs from 0.9 to 0.3 of the width in six steps of 0.1, with a frame
    // after each, so the pager sees a moving finger and not one jump.
    Vec2 size = UiSystem::Of(harness->runtime()).screenSize();
    const float y = size.y / 2, from = fraction > 0 ? size.x * 0.9f : size.x * 0.1f;
    const float to = from - fraction * size.x;
    auto& input = harness->runtime().input();
    input.Pointer({PointerPhase::Down, {from, y}, {}});
    harness->Frame();
    for (int i = 1; i <= 6; ++i) {
      input.Pointer({PointerPhase::Move, {from + (to - from) * static_cast<float>(i) / 6, y}, {}});
      harness->Frame();
    }
    // Lifted at the point of the last move, so the release adds no distance of its own.
    input.Pointer({PointerPhase::Up, {to, y}, {}});
    harness->Frame();
    harness->Advance(0.5);
  }
  void Type(const std::string& path, const std::string& text) {
    // The text goes to the runtime's input and names no field, so the tap has to focus the field
    // first.
    Tap(path);
    harness->runtime().input().Text(text);
    harness->Frame(2);
  }
  // Null when the object is not in the scene. PanelNames and the page checks use the result
  // directly, so the screen has to be open before they are called.
  SnapPager* Pager(const std::string& screen) const {
    Object* o = harness->Find("Canvas/" + screen + "/Pager");
    return o ? o->GetComponent<SnapPager>() : nullptr;
  }
  // The object names in page order, which are the same names ClipIndex turns into clip numbers.
  std::vector<std::string> PanelNames(const std::string& screen) const {
    std::vector<std::string> names;
    for (Object* p : Pager(screen)->pages()) names.push_back(p->name());
    return names;
  }
  std::vector<std::string> Heard() const { return sink->PlayedNames(); }
  bool HasHeard(const std::string& name) const {
    auto h = Heard();
    return std::find(h.begin(), h.end(), name) != h.end();
  }
  // Waits for a clip to start (its download may still be on the way).
  bool Hears(const std::string& name) {
    // Searches everything played since the test began, so a clip heard earlier satisfies it at
    // once. To check that a clip plays a second time, use Last instead.
    return Pump([&] { return HasHeard(name); });
  }
  // Null until something has played. It points into the sink's own list, so ask again after more
  // playback instead of keeping the pointer.
  const RecordingAudioSink::Record* Last() const { return sink->Played().empty() ? nullptr : &sink->Played().back(); }
  std::vector<std::string> History() const {
    std::vector<std::string> names;
    for (auto& h : nav->history()) names.push_back(h.name);
    return names;
  }
  void OpenFromHome(const char* button, const std::string& screen) {
    // The feed's loading overlay blocks taps.
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !nav->IsLoading(); }));
    Tap("Canvas/Home/ScrollView/Viewport/Content/Choice/" + std::string(button));
    ASSERT_EQ(harness->Screen(), screen);
  }
  FakeRegistration* ProvideRegistration() {
    // The fixture owns the fake and the app is given a reference to it. The returned pointer is
    // for reading its counters; a second call would destroy the fake behind an earlier pointer.
    registration = std::make_unique<FakeRegistration>();
    harness->app()->Provide<RegistrationContract>(*registration);
    return registration.get();
  }
  // A file that cannot be opened gives an empty string and no error, so check the size where the
  // content matters.
  std::string MediaFile(const std::string& relative) const {
    std::ifstream in(operator_sim::DefaultGeneratedMediaDir() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  Log::Sink previousSink;
  std::string logged;
  std::unique_ptr<AppHarness> harness;
  // Declared after the harness, so plain member destruction would take it first. TearDown resets
  // the harness explicitly, and the app is gone before the fake it refers to.
  std::unique_ptr<FakeRegistration> registration;
  // This pointer and the two below are borrowed from the harness and end with it in TearDown.
  InterfaceManager* nav = nullptr;
  LocalizationManager* lm = nullptr;
  RecordingAudioSink* sink = nullptr;
};

TEST_F(OnboardScreensTest, BuyerNarratesEachPanelInOrderAndHandsOverToSignInThenHome) {
  OpenFromHome("BuyChoiceButton", "BuyerOnBoard");
  EXPECT_TRUE(Shows(T("onboard-buyer-1-title")));
  EXPECT_TRUE(Shows(T("onboard-buyer-1-text")));
  EXPECT_EQ(PanelNames("BuyerOnBoard"), (std::vector<std::string>{"-0", "-1", "-2", "LastPanel"}));
  ASSERT_TRUE(Hears(Clip("buyer", 0)));
  // With the downloads finished here, the checks below can read Last right after a tap, without
  // waiting for a clip.
  ASSERT_TRUE(Settle());

  // The information window of the first panel, over the pager, and closed again.
  Tap(Panel("BuyerOnBoard", "-0/InfoButton"));
  EXPECT_TRUE(Shows(T("onboard-buyer-1-info-title")));
  EXPECT_TRUE(Shows(T("onboard-buyer-1-info-text")));
  Tap("Canvas/BuyerOnBoard/InfoWindow/Window/OkButton");
  EXPECT_FALSE(Shows(T("onboard-buyer-1-info-title")));

  // The next button, then a swipe; each new panel stops the clip before and starts its own.
  Tap(Panel("BuyerOnBoard", "-0/Button"));
  EXPECT_TRUE(Shows(T("onboard-buyer-2-title")));
  EXPECT_EQ(Last()->name, Clip("buyer", 1));
  // The last record is the new panel's clip, so the one before it, at size minus 2, is the clip
  // that had to be cut off.
  EXPECT_TRUE(sink->Played()[sink->Played().size() - 2].stopped);
  Swipe(0.6f);
  EXPECT_EQ(Pager("BuyerOnBoard")->currentPage(), 2);
  EXPECT_TRUE(Shows(T("onboard-buyer-3-title")));
  EXPECT_EQ(Last()->name, Clip("buyer", 2));

  // A short drag springs back to the same panel: its clip goes on rather than starting over.
  const size_t before = sink->Played().size();
  Swipe(0.05f);
  EXPECT_EQ(Pager("BuyerOnBoard")->currentPage(), 2);
  EXPECT_EQ(sink->Played().size(), before);
  auto* view = harness->Find("Canvas/BuyerOnBoard")->GetComponent<OnboardView>();
  // Asking directly for the clip that is already playing must not add a record or start a second
  // voice over the first.
  view->PlayAudio("-2");
  EXPECT_EQ(sink->Played().size(), before);
  EXPECT_EQ(sink->Playing().size(), 1u);

  Swipe(0.6f);
  EXPECT_TRUE(Shows(T("onboard-buyer-4-title")));
  EXPECT_EQ(Heard(), (std::vector<std::string>{Clip("buyer", 0), Clip("buyer", 1), Clip("buyer", 2), Clip("buyer", 3)}));
  // The last clip plays to its end on the clock.
  harness->Advance(Last()->length + 0.1);
  EXPECT_TRUE(sink->Playing().empty());

  // The end hands over to sign-in; the sign-in goes on to home in place of the pager.
  Tap(Panel("BuyerOnBoard", "LastPanel/Button"));
  ASSERT_EQ(harness->Screen(), "Login");
  EXPECT_TRUE(Shows(T("login-title")));
  Type("Canvas/Login/Content/EmailInputField", "ana.souza@example.com");
  Type("Canvas/Login/Content/PasswordInputField", "dev-senha-ana");
  Tap("Canvas/Login/Content/EnterButton");
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Home" && !nav->IsLoading(); }));
  EXPECT_TRUE(harness->app()->Manager<AccountManager>()->HasUser());
  // Neither screen may stay in the history, or the back button at home would lead a signed-in user
  // back to the pager or the sign-in form.
  auto history = History();
  EXPECT_EQ(std::count(history.begin(), history.end(), "BuyerOnBoard"), 0) << testing::PrintToString(history);
  EXPECT_EQ(std::count(history.begin(), history.end(), "Login"), 0) << testing::PrintToString(history);
}

TEST_F(OnboardScreensTest, LeavingSignInReturnsToThePagerAtItsFirstPanel) {
  OpenFromHome("BuyChoiceButton", "BuyerOnBoard");
  ASSERT_TRUE(Hears(Clip("buyer", 0)));
  // Three next buttons lead from panel 0 to LastPanel, whose own button is the one that leaves the
  // pager.
  for (const char* p : {"-0", "-1", "-2"}) Tap(Panel("BuyerOnBoard", std::string(p) + "/Button"));
  Tap(Panel("BuyerOnBoard", "LastPanel/Button"));
  ASSERT_EQ(harness->Screen(), "Login");
  // Closing stopped the narration.
  EXPECT_TRUE(sink->Playing().empty());

  harness->PressBack();
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "BuyerOnBoard");
  EXPECT_EQ(Pager("BuyerOnBoard")->currentPage(), 0);
  EXPECT_TRUE(Shows(T("onboard-buyer-1-title")));
  // Checked with Last because clip 0 is already in the record from the first opening; here it has
  // to be the newest entry.
  EXPECT_EQ(Last()->name, Clip("buyer", 0));
  // Back again: home, where the pager was opened.
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(OnboardScreensTest, SellerEndsInTheSellingFlowAndLeavesOutTheBrazilianPanelInPeru) {
  // Provided before the pager opens, so that its last button reaches this fake, which counts
  // entries and opens no screen.
  FakeRegistration* fake = ProvideRegistration();
  OpenFromHome("SellChoiceButton", "SellerOnBoard");
  EXPECT_TRUE(Shows(T("onboard-seller-1-title")));
  EXPECT_EQ(PanelNames("SellerOnBoard").size(), 4u);
  ASSERT_TRUE(Hears(Clip("seller", 0)));
  for (const char* p : {"-0", "-1", "-2"}) Tap(Panel("SellerOnBoard", std::string(p) + "/Button"));
  EXPECT_TRUE(Shows(T("onboard-seller-4-title")));
  EXPECT_EQ(Heard(), (std::vector<std::string>{Clip("seller", 0), Clip("seller", 1), Clip("seller", 2), Clip("seller", 3)}));

  // The end enters the selling flow, which opens its own entry screen: the pager opens nothing
  // over it.
  Tap(Panel("SellerOnBoard", "LastPanel/Button"));
  EXPECT_EQ(fake->entries, 1);
  EXPECT_EQ(harness->Screen(), "SellerOnBoard");

  // In Peru the FIPE panel is left out, once, and its clip with it.
  harness->PressBack();
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "Home");
  harness->app()->Get<AccountsContract>()->SetCountryCode(DatabaseModel::CountryCode::PE);
  // Opened twice because the panel must go just once: if a further panel were dropped at the
  // second opening, two would be left instead of three.
  for (int opening = 0; opening < 2; ++opening) {
    const size_t heardBefore = sink->Played().size();
    OpenFromHome("SellChoiceButton", "SellerOnBoard");
    EXPECT_EQ(PanelNames("SellerOnBoard"), (std::vector<std::string>{"-0", "-1", "LastPanel"})) << opening;
    Tap(Panel("SellerOnBoard", "-0/Button"));
    Tap(Panel("SellerOnBoard", "-1/Button"));
    EXPECT_FALSE(Shows(T("onboard-seller-3-title")));
    EXPECT_TRUE(Shows(T("onboard-seller-4-title")));
    const std::vector<std::string> all = Heard();
    // Cuts off what earlier openings played, so the comparison covers this opening alone.
    std::vector<std::string> heard(all.begin() + static_cast<long>(heardBefore), all.end());
    // The numbers go from 1 to 3: the last panel keeps its own narration although it is now the
    // third page.
    EXPECT_EQ(heard, (std::vector<std::string>{Clip("seller", 0), Clip("seller", 1), Clip("seller", 3)})) << opening;
    harness->PressBack();
    harness->Frame(2);
  }
}

TEST_F(OnboardScreensTest, DocumentsNarrateTheirPanelsAndTheBackButtonReturnsWithoutTheCamera) {
  FakeRegistration* fake = ProvideRegistration();
  // Opened over another screen without a history entry, as the wizard opens it.
  nav->SetInterface("HowToSell", false, true);
  nav->SetInterface("DocumentsOnboard", true, false);
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "DocumentsOnboard");
  EXPECT_TRUE(Shows(T("onboard-documents-1-title")));
  ASSERT_TRUE(Hears(Clip("documents", 0)));
  Tap(Panel("DocumentsOnboard", "-0/Button"));
  Tap(Panel("DocumentsOnboard", "-1/InfoButton"));
  EXPECT_TRUE(Shows(T("onboard-documents-2-info-title")));
  Tap("Canvas/DocumentsOnboard/InfoWindow/Window/OkButton");
  Tap(Panel("DocumentsOnboard", "-1/Button"));
  EXPECT_EQ(Heard(), (std::vector<std::string>{Clip("documents", 0), Clip("documents", 1), Clip("documents", 2)}));

  // The back button clears the reading flags and opens the next screen instead of going back.
  auto* view = harness->Find("Canvas/DocumentsOnboard")->GetComponent<OnboardView>();
  // Set by hand here, in the place of the flow that opens this pager, so that the back button has
  // a screen to go to.
  view->nextInterface = "HowToBuy";
  Tap("Canvas/DocumentsOnboard/TopBar/BackButton");
  EXPECT_EQ(fake->readingCleared, 1);
  EXPECT_EQ(harness->Screen(), "HowToBuy");
  // Leaving by the back button must not start the selling flow over.
  EXPECT_EQ(fake->entries, 0);

  // The registration manager itself clears both flags.
  auto* manager = harness->app()->Manager<VehicleRegisterManager>();
  ASSERT_NE(manager, nullptr);
  // Takes the fake's place under the same contract, so the next back tap reaches the real manager.
  harness->app()->Provide<RegistrationContract>(*manager);
  // Both start as true, so finding them false afterwards proves that the tap cleared them.
  manager->readingCnhOnBoard = manager->readingCrlvOnBoard = true;
  nav->SetInterface("DocumentsOnboard", true, false);
  harness->Frame(2);
  Tap("Canvas/DocumentsOnboard/TopBar/BackButton");
  EXPECT_FALSE(manager->readingCnhOnBoard);
  EXPECT_FALSE(manager->readingCrlvOnBoard);
}

TEST_F(OnboardScreensTest, ArPlaysTheTwoClipsTheRegistrationHandsIt) {
  // The registration's guidance clips, by their names on the media host, for both countries.
  DownloadManager* downloads = harness->app()->GetDownloadManager();
  const std::string base = ContentManager::MEDIAS_LINK(harness->runtime());
  std::vector<std::string> names = {"360_onboarding.ogg", "360_onboarding_2_new.ogg", "360_onboarding_pe.ogg",
                                    "360_onboarding_2_new_pe.ogg"};
  // Sized up front because the callbacks write by index through a reference: the clips may arrive
  // in any order, and the vector must neither grow nor go away until they are in.
  std::vector<AudioClipHandle> clips(names.size());
  for (size_t i = 0; i < names.size(); ++i)
    downloads->Add(downloads->Tasks().LoadAudio("register/audio/", names[i], true,
                                                [&clips, i](AudioClipHandle c) { clips[i] = std::move(c); }, true, base));
  ASSERT_TRUE(Pump([&] { return std::all_of(clips.begin(), clips.end(), [](auto& c) { return bool(c); }); }));
  ASSERT_TRUE(Settle());
  for (auto& c : clips) EXPECT_GT(c->Length(), 1.0);

  Object* ar = nav->GetInterface("AROnboard");
  ASSERT_NE(ar, nullptr);
  // Handed over before the screen opens, so the first panel has its clip at once. std::any keeps
  // the exact type, so the value has to be built as a vector of handles. The two clips with pe in
  // their names are only loaded, not played.
  ar->SendMessageValue(OnboardView::SET_AUDIO_CLIPS, std::any(std::vector<AudioClipHandle>{clips[0], clips[1]}));
  nav->SetInterface("AROnboard", false, false);
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "AROnboard");
  EXPECT_TRUE(Shows(T("onboard-ar-1-title")));
  Tap(Panel("AROnboard", "-0/Button"));
  EXPECT_TRUE(Shows(T("onboard-ar-2-title")));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"360_onboarding.ogg", "360_onboarding_2_new.ogg"}));

  // The end opens the AR overlay; its back button leaves it for the screen the pager was
  // opened over (here without a history entry), and the pager opens again.
  Tap(Panel("AROnboard", "LastPanel/Button"));
  EXPECT_EQ(harness->Screen(), "ARSystem");
  ASSERT_TRUE(harness->Tap("Canvas/ARSystem/BackButton"));
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "Home");
  nav->SetInterface("AROnboard", false, false);
  harness->Advance(0.5);
  EXPECT_EQ(harness->Screen(), "AROnboard");
  // Either title is accepted: the test requires the pager to open again but does not fix on which
  // of the two panels.
  EXPECT_TRUE(Shows(T("onboard-ar-1-title")) || Shows(T("onboard-ar-2-title")));
}

TEST_F(OnboardScreensTest, ClipsThatFailOrDoNotDecodeLeaveAWorkingSilentPagerAndLoadAtTheNextOpening) {
  const std::string ogg = MediaFile("onboarding/audio/" + Clip("buyer", 2));
  // Guards the cut further down: half of a missing or tiny file would be next to nothing, which is
  // the case clip 3 already covers.
  ASSERT_GT(ogg.size(), 1000u);
  auto key = [](int i) { return "media.localhost/onboarding/audio/" + Clip("buyer", i); };
  // Four ways to get no usable clip: bytes that are no audio, an error status, a file cut in half
  // and an empty body. They are scripted before the pager opens, since opening it starts the
  // downloads.
  harness->sim()->Script(key(0), {ScriptedReply::Garbage()});
  harness->sim()->Script(key(1), {ScriptedReply::Status(404, "not found")});
  harness->sim()->Script(key(2), {ScriptedReply::Raw(ogg.substr(0, ogg.size() / 2))});
  harness->sim()->Script(key(3), {ScriptedReply::Empty()});

  OpenFromHome("BuyChoiceButton", "BuyerOnBoard");
  // Waits for the network to go quiet and not for a clip, because none is going to start.
  ASSERT_TRUE(Settle());
  for (const char* p : {"-0", "-1", "-2"}) Tap(Panel("BuyerOnBoard", std::string(p) + "/Button"));
  EXPECT_TRUE(Shows(T("onboard-buyer-4-title")));
  EXPECT_TRUE(Heard().empty()) << testing::PrintToString(Heard());
  // A bad reply must leave no file behind, or a later opening could find it and take it for a kept
  // clip.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(std::filesystem::exists(harness->temporaryRoot() / "onboarding/audio" / Clip("buyer", i)));
  Tap(Panel("BuyerOnBoard", "LastPanel/Button"));
  ASSERT_EQ(harness->Screen(), "Login");

  // The next opening asks again, and the clips that now arrive play.
  harness->PressBack();
  harness->Frame(2);
  ASSERT_EQ(harness->Screen(), "BuyerOnBoard");
  ASSERT_TRUE(Hears(Clip("buyer", 0)));
  ASSERT_TRUE(Settle());
  Tap(Panel("BuyerOnBoard", "-0/Button"));
  EXPECT_EQ(Last()->name, Clip("buyer", 1));
}

TEST_F(OnboardScreensTest, AKeptClipThatDoesNotDecodeIsFetchedAgain) {
  // An earlier run left a damaged copy of the first clip.
  const auto kept = harness->temporaryRoot() / "onboarding/audio" / Clip("buyer", 0);
  std::filesystem::create_directories(kept.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // pager opens. They begin with the Ogg page marker, so a look at the first four bytes would not
  // show the damage; decoding does.
  std::ofstream(kept, std::ios::binary) << "OggS but not really";
  OpenFromHome("BuyChoiceButton", "BuyerOnBoard");
  ASSERT_TRUE(Hears(Clip("buyer", 0)));
  ASSERT_TRUE(Settle());
  // The size of the source file shows that the damaged copy on disk was replaced, not just passed
  // over for this one playback.
  EXPECT_EQ(std::filesystem::file_size(kept), MediaFile("onboarding/audio/" + Clip("buyer", 0)).size());
}

}  // namespace
}  // namespace varko
