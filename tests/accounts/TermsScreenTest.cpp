#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountManager.h"
#include "accounts/screens/TermsConditionsView.h"
#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "main/Driver.h"
#include "platform/net/HttpClient.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/support/AppHarness.h"
#include "tools/operator-sim/TermsDocument.h"

namespace varko {
namespace {

using operator_sim::ScriptedReply;
using test::AppHarness;

constexpr const char* FORM = "Canvas/Register/ScrollView/Viewport/Content/Content/";
constexpr const char* TERMS = "Canvas/TermsConditions/";

TEST(TermsReply, TheAddressIsTheJsonTextWithoutQuotesOrBackslashes) {
  struct Case {
    std::string reply;
    std::optional<std::string> address;
  };
  const std::vector<Case> cases = {
      {R"("https:\/\/media.example.com\/terms\/pt.pdf")", "https://media.example.com/terms/pt.pdf"},
      {R"("https://media.example.com/terms/pt.pdf")", "https://media.example.com/terms/pt.pdf"},
      {"https://media.example.com/terms/pt.pdf\n", "https://media.example.com/terms/pt.pdf"},
      // An escaped character of a signed address is read as the character it stands for.
      {R"("https:\/\/s3.example.com\/t.pdf?a=1\u0026b=2")", "https://s3.example.com/t.pdf?a=1&b=2"},
      // Not a JSON string: its quotes and backslashes are dropped.
      {R"("https:\/\/media.example.com\/t.pdf)", "https://media.example.com/t.pdf"},
      {"false", std::nullopt},
      {"\"false\"", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"\"\"", std::nullopt},
      {"timeOut", std::nullopt},
      {"request-error: HTTP/1.1 500 Internal Server Error", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TermsConditionsController::TermsAddress(Reply::Of(c.reply)), c.address) << c.reply;
}

TEST(TermsReply, PeruAsksInSpanishAndEveryOtherCountryInPortuguese) {
  EXPECT_EQ(TermsConditionsController::TermsLanguage(DatabaseModel::CountryCode::PE), "es_pe");
  EXPECT_EQ(TermsConditionsController::TermsLanguage(DatabaseModel::CountryCode::BR), "pt_br");
  EXPECT_EQ(TermsConditionsController::TermsLanguage(static_cast<DatabaseModel::CountryCode>(7)),
            "pt_br");
}

// The real program's first scene against the in-process simulator; the terms are reached as a
// user reaches them: the bottom bar's sign-in, the sign-up link, the terms link of the form.
class TermsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = AppHarness::StartAtHome();
    ASSERT_TRUE(harness);
    nav = harness->navigator();
    lm = harness->app()->GetLocalizationManager();
    Tap("Canvas/BottomBar/LoginButton");
    Tap("Canvas/Login/Content/RegisterButton");
    ASSERT_EQ(harness->Screen(), "Register");
  }

  bool Pump(const std::function<bool()>& predicate) {
    return harness->RunUntilNetworked(predicate);
  }
  // Nothing on its way and no overlay.
  bool Settle() {
    return Pump([&] { return harness->http().InFlight() == 0 && !nav->IsLoading(); });
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(harness->Tap(path)) << path;
    harness->Frame(2);
  }
  // A finger drag from the centre of the object by `dy` screen pixels, in small moves.
  void Drag(const std::string& path, float dy) {
    harness->Frame();
    const Rect r = harness->Find(path)->rect().screenRect;
    Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    auto& input = harness->runtime().input();
    input.Pointer({PointerPhase::Down, at, {}});
    harness->Frame();
    for (int i = 1; i <= 10; ++i) {
      input.Pointer({PointerPhase::Move, {at.x, at.y + dy * i / 10}, {}});
      harness->Frame();
    }
    input.Pointer({PointerPhase::Up, {at.x, at.y + dy}, {}});
    harness->Frame(3);
  }
  // A label on the screen reads exactly `text`.
  bool Shows(const std::string& text) {
    auto texts = Driver::VisibleTexts(harness->runtime());
    return std::any_of(texts.begin(), texts.end(),
                       [&](const Driver::VisibleText& t) { return t.text == text; });
  }
  int Requests(const std::string& endpoint) const {
    int n = 0;
    for (auto& r : harness->sim()->Log()) n += r.endpoint == endpoint;
    return n;
  }
  std::string TermsPdfKey(const std::string& language = "pt_br") const {
    return "media.localhost" + operator_sim::TermsPath(language);
  }
  PdfViewer* Viewer() const {
    auto* v = nav->GetInterface<TermsConditionsView>("TermsConditions");
    return v ? v->viewer() : nullptr;
  }
  bool ActiveInHierarchy(const std::string& path) const {
    Object* o = harness->Find(path);
    return o && o->activeInHierarchy();
  }
  // Opens the terms from the form's link and waits until the overlay has gone.
  void OpenTerms() {
    Tap(std::string(FORM) + "AcceptTermsToggle/Button");
    ASSERT_EQ(harness->Screen(), "TermsConditions");
    ASSERT_TRUE(Settle());
    harness->Frame(3);  // the pages near the view are drawn
  }
  // Dark pixels on a drawn page: its text.
  static bool HasInk(const std::shared_ptr<const PixelImage>& image) {
    if (!image) return false;
    for (size_t i = 0; i + 2 < image->rgba.size(); i += 4)
      if (image->rgba[i] < 96 && image->rgba[i + 1] < 96 && image->rgba[i + 2] < 96) return true;
    return false;
  }
  void ExpectShownWithoutDocument() {
    EXPECT_EQ(harness->Screen(), "TermsConditions");
    EXPECT_FALSE(nav->IsLoading());
    EXPECT_TRUE(Shows(lm->GetValue("terms-load-error")));
    EXPECT_FALSE(ActiveInHierarchy(std::string(TERMS) + "ZoomIn"));
    EXPECT_FALSE(Viewer()->isLoaded());
  }

  std::unique_ptr<AppHarness> harness;
  InterfaceManager* nav = nullptr;
  LocalizationManager* lm = nullptr;
};

TEST_F(TermsScreenTest, TheTermsLoadZoomAndScrollAndASecondOpeningAsksNothing) {
  Tap(std::string(FORM) + "NameInputField");
  harness->runtime().input().Text("Ana Lima");
  harness->Frame(2);
  // The address is held back a moment, so that the overlay is seen before any reply, however
  // fast the loopback is.
  harness->sim()->Script("App/getCurrentTerms", {ScriptedReply::Delay(1000)});
  Tap(std::string(FORM) + "AcceptTermsToggle/Button");
  ASSERT_EQ(harness->Screen(), "TermsConditions");
  // The overlay shows while the address and the document arrive.
  EXPECT_TRUE(nav->IsLoading());
  ASSERT_TRUE(Settle());
  harness->Frame(3);

  auto log = harness->sim()->Log();
  auto ask = std::find_if(log.begin(), log.end(),
                          [](auto& r) { return r.endpoint == "App/getCurrentTerms"; });
  ASSERT_NE(ask, log.end());
  EXPECT_EQ(ask->Field("language").value_or(""), "pt_br");
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](auto& r) {
    return r.host == "media.localhost" && r.path == operator_sim::TermsPath("pt_br");
  }));

  PdfViewer* viewer = Viewer();
  ASSERT_TRUE(viewer && viewer->isLoaded());
  EXPECT_GE(viewer->pageCount(), 3);
  EXPECT_TRUE(Shows(lm->GetValue("terms-and-conditions")));
  EXPECT_FALSE(Shows(lm->GetValue("terms-load-error")));
  EXPECT_TRUE(HasInk(viewer->PageImage(0)));
  EXPECT_FALSE(viewer->PageImage(viewer->pageCount() - 1));  // far below the view: not drawn

  // Zoom: the level shown, the page drawn wider, the buttons disabled at the ends.
  const std::string zoomIn = std::string(TERMS) + "ZoomIn",
                    zoomOut = std::string(TERMS) + "ZoomOut";
  auto* inButton = harness->Find(zoomIn)->GetComponent<Button>();
  auto* outButton = harness->Find(zoomOut)->GetComponent<Button>();
  EXPECT_TRUE(Shows("100%"));
  EXPECT_FALSE(outButton->interactable());
  const int width = viewer->PageImage(0)->width;
  Tap(zoomIn);
  harness->Frame(2);
  EXPECT_TRUE(Shows("150%"));
  EXPECT_FLOAT_EQ(viewer->zoom(), 1.5f);
  ASSERT_TRUE(viewer->PageImage(0));
  EXPECT_NEAR(viewer->PageImage(0)->width, width * 1.5, 2);
  EXPECT_TRUE(outButton->interactable());
  for (int i = 0; i < 5; ++i) Tap(zoomIn);
  EXPECT_FLOAT_EQ(viewer->zoom(), viewer->maxZoom);
  EXPECT_TRUE(Shows(std::to_string(static_cast<int>(viewer->maxZoom * 100)) + "%"));
  EXPECT_FALSE(inButton->interactable());
  for (int i = 0; i < 10; ++i) Tap(zoomOut);
  EXPECT_FLOAT_EQ(viewer->zoom(), 1);
  EXPECT_TRUE(Shows("100%"));

  // Scroll: a drag up moves the document; the pages now in view are drawn, with their text.
  std::vector<float> reported;
  viewer->onScrollChanged.AddListener([&](float v) { reported.push_back(v); });
  Drag(std::string(TERMS) + "Viewer", -1500);
  EXPECT_LT(viewer->verticalNormalizedPosition(), 0.9f);
  EXPECT_FALSE(reported.empty());
  const Rect view = harness->Find(std::string(TERMS) + "Viewer")->rect().screenRect;
  int drawnInView = 0;
  for (int i = 1; i < viewer->pageCount(); ++i) {
    const Rect r = viewer->PageObject(i)->rect().screenRect;
    if (r.y < view.y + view.height && r.y + r.height > view.y)
      drawnInView += HasInk(viewer->PageImage(i));
  }
  EXPECT_GE(drawnInView, 1);
  Drag(std::string(TERMS) + "Viewer", 100000);
  EXPECT_NEAR(viewer->verticalNormalizedPosition(), 1, 1e-3f);

  // Back to the form with what was typed; the terms again are shown without asking the server.
  Tap(std::string(TERMS) + "TopBar/BackButton");
  EXPECT_EQ(harness->Screen(), "Register");
  EXPECT_EQ(harness->Find(std::string(FORM) + "NameInputField")->GetComponent<InputField>()->text(),
            "Ana Lima");
  Tap(std::string(FORM) + "AcceptTermsToggle/Button");
  EXPECT_EQ(harness->Screen(), "TermsConditions");
  EXPECT_FALSE(nav->IsLoading());
  EXPECT_TRUE(Shows("100%"));
  harness->Frame(2);
  EXPECT_EQ(Requests("App/getCurrentTerms"), 1);
}

TEST_F(TermsScreenTest, PeruReadsItsOwnTerms) {
  harness->app()->Manager<AccountManager>()->SetCountryCode(DatabaseModel::CountryCode::PE);
  OpenTerms();
  auto log = harness->sim()->Log();
  auto ask = std::find_if(log.begin(), log.end(),
                          [](auto& r) { return r.endpoint == "App/getCurrentTerms"; });
  ASSERT_NE(ask, log.end());
  EXPECT_EQ(ask->Field("language").value_or(""), "es_pe");
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [&](auto& r) { return r.path == operator_sim::TermsPath("es_pe"); }));
  EXPECT_TRUE(Viewer()->isLoaded());
}

// Every failure of the address or the document ends the overlay with the error on the screen; the
// user goes back, and the next opening asks again and shows the document.
TEST_F(TermsScreenTest, AFailedAddressOrDocumentShowsTheErrorAndTheNextOpeningTriesAgain) {
  const std::string pdf = *operator_sim::MakeTermsPdf("pt_br");
  const std::string port = ":" + std::to_string(harness->sim()->Port());
  struct Case {
    const char* what;
    std::string key;
    ScriptedReply reply;
  };
  const std::vector<Case> cases = {
      {"no terms", "App/getCurrentTerms", ScriptedReply::Marker("false")},
      {"empty reply", "App/getCurrentTerms", ScriptedReply::Empty()},
      {"server error", "App/getCurrentTerms", ScriptedReply::Status(500, "oops")},
      {"garbage", "App/getCurrentTerms", ScriptedReply::Garbage()},
      {"plain http", "App/getCurrentTerms",
       ScriptedReply::Raw("\"http:\\/\\/media.localhost" + port + "\\/terms\\/terms_pt_br.pdf\"")},
      {"missing file", "App/getCurrentTerms",
       ScriptedReply::Raw("\"https:\\/\\/media.localhost" + port + "\\/terms\\/none.pdf\"")},
      {"not a PDF", TermsPdfKey(),
       ScriptedReply::Raw("<html><body>Service unavailable</body></html>")},
      {"truncated PDF", TermsPdfKey(), ScriptedReply::Raw(pdf.substr(0, pdf.size() / 2))},
      {"document server error", TermsPdfKey(), ScriptedReply::Status(503, "busy")},
  };
  int asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness->sim()->Script(c.key, {c.reply});
    OpenTerms();
    EXPECT_EQ(Requests("App/getCurrentTerms"), ++asked);
    ExpectShownWithoutDocument();
    Tap(std::string(TERMS) + "TopBar/BackButton");
    EXPECT_EQ(harness->Screen(), "Register");
  }
  OpenTerms();
  EXPECT_EQ(Requests("App/getCurrentTerms"), ++asked);
  EXPECT_TRUE(Viewer()->isLoaded());
  EXPECT_FALSE(Shows(lm->GetValue("terms-load-error")));
  EXPECT_TRUE(Shows("100%"));
}

// The overlay blocks taps and the navigator's back, but not the way out of this screen: the back
// key leaves while the address or the document is still on its way, and nothing of the late
// replies changes the screen the user went back to.
TEST_F(TermsScreenTest, TheBackKeyLeavesWhileTheTermsAreLoading) {
  for (const std::string& key : {std::string("App/getCurrentTerms"), TermsPdfKey()}) {
    SCOPED_TRACE(key);
    harness->sim()->Script(key, {ScriptedReply::Delay(600)});
    Tap(std::string(FORM) + "AcceptTermsToggle/Button");
    ASSERT_EQ(harness->Screen(), "TermsConditions");
    ASSERT_TRUE(nav->IsLoading());
    if (key != "App/getCurrentTerms") {
      ASSERT_TRUE(Pump([&] { return Viewer()->isLoading(); }));
    }
    harness->PressBack();
    harness->Frame();
    EXPECT_EQ(harness->Screen(), "Register");
    EXPECT_FALSE(nav->IsLoading());
    ASSERT_TRUE(Pump([&] { return harness->http().InFlight() == 0; }));
    harness->Frame(3);
    EXPECT_EQ(harness->Screen(), "Register");
    EXPECT_FALSE(nav->IsLoading());
  }
  // The document that arrived meanwhile is shown at the next opening, without asking again.
  ASSERT_TRUE(Viewer()->isLoaded());
  const int asked = Requests("App/getCurrentTerms");
  Tap(std::string(FORM) + "AcceptTermsToggle/Button");
  EXPECT_FALSE(nav->IsLoading());
  EXPECT_TRUE(Shows("100%"));
  EXPECT_EQ(Requests("App/getCurrentTerms"), asked);
}

}  // namespace
}  // namespace varko
