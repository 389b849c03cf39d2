#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/text/LocalizationManager.h"
#include "home/info/AboutView.h"
#include "home/info/HowToBuyView.h"
#include "home/info/HowToSellView.h"
#include "core/ui/widgets/SegmentCallButtonClick.h"
#include "platform/net/UrlEscape.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollTweener.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/UiSystem.h"
#include "tests/home/HomeFakes.h"

namespace varko::test {
namespace {

namespace fs = std::filesystem;
using operator_sim::ScriptedReply;

class InfoPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = StartAtHome();
    ASSERT_TRUE(harness);
    translations = harness->app()->GetLocalizationManager();
  }
  void Open(const std::string& screen) {
    harness->navigator()->SetInterface(screen, false, true);
    harness->Frame(2);
  }
  std::vector<std::string> AboutDownloads() const {
    std::vector<std::string> paths;
    for (const auto& r : harness->sim()->Log())
      if (r.host == "media.localhost" && r.path.starts_with("/about/image/")) paths.push_back(r.path);
    return paths;
  }
  const std::vector<ToastRecord>& Toasts() { return UiSystem::Of(harness->runtime()).toasts().shown(); }

  std::unique_ptr<AppHarness> harness;
  LocalizationManager* translations = nullptr;
};

TEST_F(InfoPagesTest, SegmentTapGlidesToItsSectionWithoutTheScrollMovingTheHighlight) {
  Open("HowToBuy");
  auto& sections = harness->Find("Canvas/HowToBuy")->GetComponent<HowToBuyView>()->sections();
  SegmentedControl* control = sections.segmentedControl();
  ScrollRect* scroll = sections.scroll();
  ASSERT_TRUE(control && scroll && sections.bridge());
  std::vector<int> changes;
  control->onValueChanged.AddListener([&](int i) { changes.push_back(i); });

  ASSERT_TRUE(harness->Tap("Canvas/HowToBuy/SegmentedControl/ThirdButton"));
  const float target = sections.ComputeThresholds()[2];
  EXPECT_TRUE(sections.bridge()->WasClicked);
  EXPECT_TRUE(harness->Find("Canvas/HowToBuy/ScrollView")->GetComponent<ScrollTweener>()->isTweening());
  // During the glide the scroll passes the second section; the highlight stays on the third.
  for (int i = 0; i < 20; ++i) {
    harness->Frame();
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
  }
  harness->Advance(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), target, 0.01);
  EXPECT_FALSE(sections.bridge()->WasClicked);
  EXPECT_EQ(changes, std::vector<int>{2});

  // After the glide a scroll by hand moves the highlight again, without a glide.
  scroll->SetVerticalNormalizedPosition(0.999f);
  harness->Frame(3);
  scroll->SetVerticalNormalizedPosition(1);
  harness->Frame(3);
  EXPECT_EQ(control->selectedSegmentIndex(), 0);
  EXPECT_FALSE(harness->Find("Canvas/HowToBuy/ScrollView")->GetComponent<ScrollTweener>()->isTweening());
}

TEST_F(InfoPagesTest, ScrollingByHandMovesTheHighlightThroughEverySectionOnce) {
  Open("HowToBuy");
  auto& sections = harness->Find("Canvas/HowToBuy")->GetComponent<HowToBuyView>()->sections();
  SegmentedControl* control = sections.segmentedControl();
  ScrollRect* scroll = sections.scroll();
  std::vector<int> changes;
  control->onValueChanged.AddListener([&](int i) { changes.push_back(i); });
  const std::vector<float> t = sections.ComputeThresholds();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_FLOAT_EQ(t[0], SectionRules::Threshold(harness->Find("Canvas/HowToBuy/ScrollView/Viewport/Content/First")
                                                     ->rect().anchoredPosition.y,
                                                 UiSystem::Of(harness->runtime()).layout().CanvasRect(*scroll->content()).height,
                                                 UiSystem::Of(harness->runtime()).layout().CanvasRect(*scroll->gameObject()).height));
  EXPECT_GT(t[0], t[1]);
  EXPECT_GT(t[1], t[2]);
  EXPECT_GT(t[2], t[3]);
  for (int i = 100; i >= 0; --i) {
    scroll->SetVerticalNormalizedPosition(static_cast<float>(i) / 100);
    harness->Frame();
  }
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(control->selectedSegmentIndex(), 3);
  EXPECT_FALSE(sections.bridge()->WasClicked);
  EXPECT_FALSE(harness->Find("Canvas/HowToBuy/ScrollView")->GetComponent<ScrollTweener>()->isTweening());

  // Leaving the page and opening it again shows its top.
  Open("Menu");
  Open("HowToBuy");
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 0.001);
}

TEST_F(InfoPagesTest, BothAnnounceButtonsStartTheRegistration) {
  FakeRegistration registration;
  harness->app()->Provide<RegistrationContract>(registration);
  Open("HowToSell");
  ASSERT_TRUE(harness->Tap("Canvas/HowToSell/TopBar/AnnounceButton"));
  EXPECT_EQ(registration.entries, 1);
  auto& sections = harness->Find("Canvas/HowToSell")->GetComponent<HowToSellView>()->sections();
  sections.scroll()->SetVerticalNormalizedPosition(0);
  harness->Frame(2);
  ASSERT_TRUE(harness->Tap("Canvas/HowToSell/ScrollView/Viewport/Content/Fourth/ButtonContainer/AnnounceButton"));
  EXPECT_EQ(registration.entries, 2);
}

TEST_F(InfoPagesTest, AboutDownloadsItsPicturesOnceAndReadsThemFromTheCacheAfterwards) {
  Open("About");
  Object* page = harness->Find("Canvas/About");
  auto* view = page->GetComponent<AboutView>();
  EXPECT_TRUE(harness->navigator()->IsLoading());
  ASSERT_TRUE(RunWithNetwork(*harness, [&] { return view->picturesShown(); }));
  EXPECT_FALSE(harness->navigator()->IsLoading());
  EXPECT_EQ(harness->Screen(), "About");
  const std::vector<std::string> downloads = AboutDownloads();
  const std::set<std::string> distinct(downloads.begin(), downloads.end());
  EXPECT_EQ(downloads.size(), 16u);
  EXPECT_EQ(distinct.size(), 16u);
  EXPECT_EQ(distinct.count("/about/image/quorvane.jpg"), 0u);  // the first founder's picture is the scene's
  for (const char* name : {"varko-sede.png", "peltrin.jpg", "gallery1-0.jpg", "gallery1-6.jpg", "gallery2-6.jpg"})
    EXPECT_TRUE(fs::is_regular_file(harness->temporaryRoot() / "about/image" / name)) << name;
  auto shown = [&](const std::string& part) {
    return page->Find("ScrollView/Viewport/Content/" + part)->GetComponent<Image>()->texture() != nullptr;
  };
  EXPECT_TRUE(shown("About/Image"));
  EXPECT_TRUE(shown("Founders/Founder2/Mask/Image"));
  EXPECT_TRUE(shown("Photos/Gallery2ScrollView/Viewport/Content/Image6"));

  // Closing releases every picture; the next opening shows them at once, from the cache.
  Open("Menu");
  auto* controller = page->GetComponent<AboutController>();
  EXPECT_FALSE(controller->ImagesLoaded());
  EXPECT_FALSE(controller->aboutTexture);
  EXPECT_FALSE(shown("About/Image"));
  harness->sim()->Reset();
  harness->navigator()->SetInterface("About", false, true);
  EXPECT_TRUE(view->picturesShown());
  EXPECT_FALSE(harness->navigator()->IsLoading());
  harness->Frame(5);
  EXPECT_TRUE(AboutDownloads().empty());
  EXPECT_TRUE(shown("Photos/Gallery1ScrollView/Viewport/Content/Image3"));
}

TEST_F(InfoPagesTest, AboutGivesUpAfterTwelveSecondsWhenAPictureIsMissing) {
  harness->sim()->Script("media.localhost/about/image/gallery2-3.jpg",
                         {ScriptedReply::Status(404, "not found"), ScriptedReply::Status(404, "not found")});
  const double opened = harness->runtime().time().clock().Now();
  Open("About");
  ASSERT_TRUE(RunWithNetwork(*harness, [&] { return harness->Screen() == "Home"; }, 0.1));
  const double waited = harness->runtime().time().clock().Now() - opened;
  // Within a frame (of 0.1 s here) of the wait.
  EXPECT_GE(waited, AboutView::WAIT_SECONDS - 0.15);
  EXPECT_LT(waited, AboutView::WAIT_SECONDS + 0.5);
  // The home page's own loading ends with its feed.
  EXPECT_TRUE(RunWithNetwork(*harness, [&] { return !harness->navigator()->IsLoading(); }, 0.1));
  ASSERT_FALSE(Toasts().empty());
  EXPECT_EQ(Toasts().back().text, translations->GetValue("download-error"));
  // Two tries for the missing one; the others reached the cache for the next opening.
  std::vector<std::string> downloads = AboutDownloads();
  EXPECT_EQ(std::count(downloads.begin(), downloads.end(), "/about/image/gallery2-3.jpg"), 2);
  EXPECT_FALSE(fs::exists(harness->temporaryRoot() / "about/image/gallery2-3.jpg"));
  EXPECT_TRUE(fs::is_regular_file(harness->temporaryRoot() / "about/image/gallery2-2.jpg"));
}

TEST_F(InfoPagesTest, AboutInPeruvianSpanishHidesTheFoundersButStillLoadsTheirPicture) {
  translations->ChangeLanguage(LocalizationManager::AppLanguage::es_pe);
  Open("About");
  auto* view = harness->Find("Canvas/About")->GetComponent<AboutView>();
  ASSERT_TRUE(RunWithNetwork(*harness, [&] { return view->picturesShown(); }));
  EXPECT_TRUE(view->foundersHidden());
  Object* page = harness->Find("Canvas/About");
  for (const char* part : {"ScrollView/Viewport/Content/Founders", "BackgroundSegmentedControl/FoundersBar",
                           "SegmentedControl/FoundersButton"})
    EXPECT_FALSE(page->Find(part)->activeSelf()) << part;
  EXPECT_FLOAT_EQ(page->Find("SegmentedControl/AboutButton")->rect().anchoredPosition.x, 160);
  EXPECT_FLOAT_EQ(page->Find("SegmentedControl/PhotosButton")->rect().anchoredPosition.x, -160);
  EXPECT_TRUE(page->GetComponent<AboutController>()->founder2Texture);

  // Scrolled to the photos, the photos segment is the highlighted one.
  ScrollRect* scroll = view->sections().scroll();
  for (int i = 100; i >= 0; i -= 5) {
    scroll->SetVerticalNormalizedPosition(static_cast<float>(i) / 100);
    harness->Frame();
  }
  EXPECT_EQ(view->sections().segmentedControl()->selectedSegmentIndex(), 2);
}

// The links each contact button opens, per country and user.
TEST(ContactPage, LinksFollowTheAccountCountryAndTheUser) {
  struct Case {
    DatabaseModel::CountryCode country;
    bool signedIn;
    LocalizationManager::AppLanguage language;
  };
  const std::vector<Case> cases = {
      {DatabaseModel::CountryCode::BR, false, LocalizationManager::AppLanguage::pt_br},
      {DatabaseModel::CountryCode::PE, false, LocalizationManager::AppLanguage::pt_br},  // Peru's values in Portuguese
      {DatabaseModel::CountryCode::BR, true, LocalizationManager::AppLanguage::en_us},
      {DatabaseModel::CountryCode::PE, true, LocalizationManager::AppLanguage::es_pe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "country " << static_cast<int>(c.country) << " signed in " << c.signedIn);
    auto harness = StartAtHome();
    ASSERT_TRUE(harness);
    LocalizationManager* lm = harness->app()->GetLocalizationManager();
    lm->ChangeLanguage(c.language);
    FakeAccounts accounts;
    accounts.country = c.country;
    accounts.signedIn = c.signedIn;
    accounts.name = "Ana";
    harness->app()->Provide<AccountsContract>(accounts);
    harness->navigator()->SetInterface("Contact", false, true);
    harness->Frame(2);
    const auto country = c.country;
    std::string question = lm->GetValue(c.signedIn ? "logged-user-doubt-message" : "user-doubt-message");
    if (c.signedIn) question.replace(question.find("{0}"), 3, "Ana");
    const std::string base = "ScrollView/Viewport/Content/";
    const std::vector<std::pair<std::string, std::string>> links = {
        {"Whats/WhatsButton", "https://wa.me/" + lm->GetValueByCountry("varko-whatsapp", country) + "?text=" +
                                  platform::net::UrlEscape(question)},
        {"Phone/PhoneButton", "tel://" + lm->GetValueByCountry("varko-phone", country)},
        {"Email/EmailButton", "mailto:" + lm->GetValueByCountry("varko-email", country)},
        {"Address/MapsButton", lm->GetValueByCountry("varko-address-maps", country)},
        {"MapsViewButton", lm->GetValueByCountry("varko-address-maps", country)},
    };
    for (const auto& [button, address] : links) {
      harness->device().openedUrls.clear();
      ASSERT_TRUE(harness->Tap("Canvas/Contact/" + base + button)) << button;
      ASSERT_EQ(harness->device().openedUrls.size(), 1u) << button;
      EXPECT_EQ(harness->device().openedUrls[0], address) << button;
    }
    EXPECT_NE(harness->device().openedUrls[0].find(c.country == DatabaseModel::CountryCode::PE ? "-12." : "-23."),
              std::string::npos);
    if (c.signedIn) {
      EXPECT_NE(links[0].second.find("Ana"), std::string::npos);
    }
    EXPECT_EQ(harness->Find("Canvas/Contact/" + base + "MapsViewButton")->GetComponent<Image>()->sprite(),
              c.country == DatabaseModel::CountryCode::PE ? "Images/maps-view-pe" : "Images/maps-view-br");
    harness->sim()->Reset();
  }
}

}  // namespace
}  // namespace varko::test
