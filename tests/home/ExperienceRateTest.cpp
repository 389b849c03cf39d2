/*
 * Drives the rating screen of the running app against the in-process simulator. Each test sets
 * stars and a comment through the widgets, mostly by way of Send, and then reads the outcome from
 * several sides: the simulator's request log and stored ratings, the toasts, the opened URLs and
 * the current screen. The fixture supplies the registration being rated before it opens the
 * screen, and its id is expected back in the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/app/IconFontContract.h"
#include "core/text/LocalizationManager.h"
#include "home/ExperienceRateView.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/home/HomeFakes.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

namespace varko::test {
namespace {

using operator_sim::ScriptedReply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Keeps raw pointers to the page and its controller, which belong to the running app, so they are
// of use only while the harness lives.
class ExperienceRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = StartAtHome();
    ASSERT_TRUE(harness);
    translations = harness->app()->GetLocalizationManager();
    // The id is set and the contract provided before the screen opens; the tests later look for 41
    // as register_id in the request.
    registration.registerId = 41;
    harness->app()->Provide<RegistrationContract>(registration);
    harness->navigator()->SetInterface("ExperienceRate", false, true);
    harness->Frame(2);
    ASSERT_EQ(harness->Screen(), "ExperienceRate");
    page = harness->Find("Canvas/ExperienceRate");
    controller = page->GetComponent<ExperienceRateController>();
  }
  const std::string& Shown(const std::string& path) { return page->Find(path)->GetComponent<Text>()->text(); }
  Slider* RateSlider() { return page->Find("ScrollView/Viewport/Content/RateSlider")->GetComponent<Slider>(); }
  bool StoreWindowShown() { return page->Find("StoreRateWindow")->activeSelf(); }
  // Rates with the slider and the comment, then presses send and waits for the answer.
  void Send(int stars, const std::string& comment) {
    RateSlider()->SetValue(static_cast<float>(stars));
    page->Find("ScrollView/Viewport/Content/CommentInputField")->GetComponent<InputField>()->SetText(comment);
    ASSERT_TRUE(harness->Tap("Canvas/ExperienceRate/SendButton"));
    // Also returns when nothing was sent: with zero stars sending() is false at once and no
    // request is waited for.
    ASSERT_TRUE(RunWithNetwork(*harness, [&] { return !controller->sending(); }));
    harness->Frame(2);
  }
  // Collects the forms posted to the rating endpoint, oldest first. Comparing a whole form also
  // shows that no extra field was sent, such as an empty comment.
  std::vector<Fields> RateRequests() {
    std::vector<Fields> forms;
    for (const auto& r : harness->sim()->Log())
      if (r.endpoint == "VehicleRegister/sendRate") forms.push_back(r.form);
    return forms;
  }
  const std::vector<ToastRecord>& Toasts() { return UiSystem::Of(harness->runtime()).toasts().shown(); }

  // The star row as the app's icon font draws it.
  std::string Stars(int value) {
    const IconFontContract* icons = harness->app()->Get<IconFontContract>();
    // Without an icon font the fallback text makes the comparison fail readably instead of
    // following a null pointer.
    return icons ? ExperienceRateView::StarsText(*icons, value) : "no icon font";
  }

  std::unique_ptr<AppHarness> harness;
  LocalizationManager* translations = nullptr;
  FakeRegistration registration;
  Object* page = nullptr;
  ExperienceRateController* controller = nullptr;
};

TEST_F(ExperienceRateTest, OpensWithNoStarsAndBlocksTheBackKeyUntilSent) {
  EXPECT_EQ(Shown("ScrollView/Viewport/Content/MainText"), translations->GetValue("rate-main-message"));
  EXPECT_EQ(Shown("ScrollView/Viewport/Content/RateSlider/Stars"), Stars(0));
  EXPECT_EQ(Shown("ScrollView/Viewport/Content/RateText"), "");
  EXPECT_FALSE(StoreWindowShown());
  // The screen has to be the same after the back key, since no rating has been sent yet.
  harness->PressBack();
  harness->Frame(2);
  EXPECT_EQ(harness->Screen(), "ExperienceRate");

  // Moving the slider redraws the stars and the word beside them at once, without any request: 3
  // gives the text for "normal".
  RateSlider()->SetValue(3);
  EXPECT_EQ(Shown("ScrollView/Viewport/Content/RateSlider/Stars"), Stars(3));
  EXPECT_EQ(Shown("ScrollView/Viewport/Content/RateText"), translations->GetValue("normal"));
}

TEST_F(ExperienceRateTest, FiveStarsWithACommentReachTheServerAndInviteToTheStore) {
  Send(5, "Muito bom, rápido & fácil");
  ASSERT_EQ(RateRequests().size(), 1u);
  // The accented letters and the ampersand would come back changed or split into another field if
  // the form were encoded wrongly.
  EXPECT_EQ(RateRequests()[0], (Fields{{"register_id", "41"}, {"rate", "5"}, {"comment", "Muito bom, rápido & fácil"}}));
  // The log shows what was sent; the stored ratings show what the server made of it, with the
  // numbers as integers again.
  const auto ratings = operator_sim::Ratings(harness->sim()->State());
  ASSERT_EQ(ratings.size(), 1u);
  EXPECT_EQ(ratings[0]["register_id"], 41);
  EXPECT_EQ(ratings[0]["rate"], 5);
  EXPECT_EQ(ratings[0]["comment"], "Muito bom, rápido & fácil");
  EXPECT_TRUE(StoreWindowShown());
  // The invitation is a window on this screen, so going home waits for its answer.
  EXPECT_EQ(harness->Screen(), "ExperienceRate");
  EXPECT_TRUE(Toasts().empty());

  ASSERT_TRUE(harness->Tap("Canvas/ExperienceRate/StoreRateWindow/Window/ButtonContainer/YesButton"));
  ASSERT_FALSE(harness->device().openedUrls.empty());
  EXPECT_EQ(harness->device().openedUrls.back(), "market://details?id=com.example.vehiclemarket");
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(ExperienceRateTest, FourStarsOfferTheStoreWhoseCancelOnlyGoesHome) {
  // Four is the lowest rating seen to offer the store; the next test shows that three goes
  // straight home.
  Send(4, "");
  EXPECT_TRUE(StoreWindowShown());
  ASSERT_TRUE(harness->Tap("Canvas/ExperienceRate/StoreRateWindow/Window/ButtonContainer/NoButton"));
  EXPECT_TRUE(harness->device().openedUrls.empty());
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(ExperienceRateTest, ThreeStarsWithoutACommentSendOnlyTheRatingAndGoHome) {
  Send(3, "");
  ASSERT_EQ(RateRequests().size(), 1u);
  // The empty comment is left out of the form altogether, and the server then stores null for it.
  EXPECT_EQ(RateRequests()[0], (Fields{{"register_id", "41"}, {"rate", "3"}}));
  const auto ratings = operator_sim::Ratings(harness->sim()->State());
  ASSERT_EQ(ratings.size(), 1u);
  EXPECT_TRUE(ratings[0]["comment"].is_null());
  EXPECT_EQ(harness->Screen(), "Home");
  EXPECT_FALSE(StoreWindowShown());
  EXPECT_TRUE(harness->device().openedUrls.empty());
}

TEST_F(ExperienceRateTest, NoStarsSendNothingAndGoHome) {
  // The typed comment is dropped too: without stars there is no rating for it to go with.
  Send(0, "nada");
  EXPECT_TRUE(RateRequests().empty());
  EXPECT_EQ(harness->Screen(), "Home");
}

TEST_F(ExperienceRateTest, ARefusedRatingShowsTheServerErrorAndStaysToBeSentAgain) {
  // The replies are used up in order: the first send gets a readable refusal, the second an
  // unreadable body, and the third, after the loop, the simulator's normal answer.
  harness->sim()->Script("VehicleRegister/sendRate", {ScriptedReply::Record({{"success", false}, {"message", "no"}}),
                                                      ScriptedReply::Garbage()});
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Send(5, "");
    // The list of shown toasts keeps growing, so one is expected after the first attempt and two
    // after the second.
    ASSERT_EQ(Toasts().size(), static_cast<size_t>(attempt + 1));
    EXPECT_EQ(Toasts().back().text, translations->GetValue("server-error"));
    EXPECT_EQ(harness->Screen(), "ExperienceRate");
    EXPECT_FALSE(StoreWindowShown());
    EXPECT_FALSE(harness->navigator()->IsLoading());
  }
  // Sent again, it lands.
  Send(5, "");
  EXPECT_TRUE(StoreWindowShown());
  // Neither failed attempt left a rating behind, so the third send is the only one stored.
  EXPECT_EQ(operator_sim::Ratings(harness->sim()->State()).size(), 1u);
}

TEST_F(ExperienceRateTest, LeavingWhileTheRatingTravelsHidesTheOverlayAndAllowsANewSend) {
  // The delay keeps the request travelling long enough to leave the screen before its answer.
  harness->sim()->Script("VehicleRegister/sendRate", {ScriptedReply::Delay(3000)});
  RateSlider()->SetValue(4);
  ASSERT_TRUE(harness->Tap("Canvas/ExperienceRate/SendButton"));
  EXPECT_TRUE(controller->sending());
  EXPECT_TRUE(harness->navigator()->IsLoading());
  // Something else (a link, a notification) opens another screen meanwhile.
  harness->navigator()->SetInterface("Menu", false, true);
  harness->Frame(2);
  // Closing the screen has to clear both the sending flag and the overlay; otherwise the menu
  // would stay covered and the next send would be blocked.
  EXPECT_FALSE(controller->sending());
  EXPECT_FALSE(harness->navigator()->IsLoading());
  harness->navigator()->SetInterface("ExperienceRate", false, true);
  harness->Frame(2);
  // Three stars skip the store window, so reaching Home shows that this new send ran to its end.
  Send(3, "");
  EXPECT_EQ(harness->Screen(), "Home");
}

}  // namespace
}  // namespace varko::test
