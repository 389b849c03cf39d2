/*
 * Checks the profile screen, its two edit forms and the licence picture against the simulated
 * server. The tests start signed in as the same user, who has id 1 there, and open the profile
 * from that state. A change is followed through the request that was sent, the server's record and
 * the app's current user, so that a refused edit can be shown to leave both sides as they were.
 * Replies are scripted where the server would not give the wanted answer by itself.
 */
#include <fstream>

#include "accounts/screens/ProfileView.h"
#include "platform/ui/Text.h"
#include "core/app/ContentManager.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/InputField.h"
#include "tests/accounts/PushFixture.h"
#include "tools/operator-sim/endpoints/AccountControls.h"

namespace varko::push_test {
namespace {

constexpr const char* ANA = "ana.souza@example.com";
constexpr const char* ANA_PASSWORD = "dev-senha-ana";

// The camera as the profile uses it: opened for the licence, then reported done.
struct FakeCamera : CameraContract {
  std::vector<CameraPurpose> opened;
  bool finished = false;
  ContractAnswer Initialize(CameraPurpose purpose, bool, int, const std::vector<std::string>&, int) override {
    opened.push_back(purpose);
    return ContractAnswer::Accepted;
  }
  bool Finished() const override { return finished; }
  // Calling back on an empty vector is undefined, so a fixed purpose is given until the camera has
  // been opened.
  CameraPurpose Purpose() const override { return opened.empty() ? CameraPurpose::CRLV : opened.back(); }
};

class ProfileTest : public PushFixture {
 protected:
  void SetUp() override {
    Boot();
    StartAtHome();
    SignIn(ANA, ANA_PASSWORD);
  }
  void OpenProfile() {
    harness->navigator()->SetInterface("Profile", false, true);
    // Waits for the loading overlay as well as the screen, since the profile is not ready for taps
    // before that.
    ASSERT_TRUE(Pump([&] { return harness->Screen() == "Profile" && !harness->navigator()->IsLoading(); }));
    Settle();
  }
  void Type(const std::string& path, const std::string& text) {
    Object* o = harness->Find(path);
    ASSERT_NE(o, nullptr) << path;
    // Replaces the whole content directly, without focus or keyboard, so typing into a field a
    // second time leaves nothing of the first text.
    o->GetComponent<InputField>()->SetText(text);
  }
  // An unknown id gives a default json value, which equals none of the expected strings.
  json SimUser(int id) { return operator_sim::PublicUser(harness->sim()->State(), harness->sim()->Data(), id).value_or(json()); }
  std::string ErrorLabel(const std::string& screen) {
    Object* o = harness->Find("Canvas/" + screen + "/Content/ErrorText");
    // A hidden label counts as empty, so a message left over in an inactive label is not taken for
    // a current error.
    return o && o->activeInHierarchy() ? o->GetComponent<Text>()->text() : "";
  }
  ProfileView* Profile() { return harness->navigator()->GetInterface<ProfileView>("Profile"); }
};

TEST_F(ProfileTest, TheProfileShowsTheUserAndPagesThroughTheirVehicles) {
  OpenProfile();
  EXPECT_TRUE(Shows("Ana"));
  EXPECT_TRUE(Shows(ANA));
  EXPECT_TRUE(Shows("+55 11 987654321"));
  EXPECT_TRUE(Shows(Translate("add-cnh")));
  const auto& vehicles = Profile()->controller()->userVehicles->results;
  // With three or more vehicles, going back from the first (index 2 of 3) cannot be confused with
  // going forward (index 1).
  ASSERT_GE(vehicles.size(), 3u);
  EXPECT_EQ(LastRequest("Search/getUserVehicles")->Field("user_id"), "1");
  EXPECT_EQ(Profile()->currentVehicle, 0);
  ASSERT_TRUE(harness->Tap("Canvas/Profile/ScrollView/Viewport/Content/Extra/VehiclesContainer/PreviousButton"));
  EXPECT_EQ(Profile()->currentVehicle, static_cast<int>(vehicles.size()) - 1);
  ASSERT_TRUE(harness->Tap("Canvas/Profile/ScrollView/Viewport/Content/Extra/VehiclesContainer/NextButton"));
  EXPECT_EQ(Profile()->currentVehicle, 0);
  EXPECT_EQ(ProfileView::FormatPhone("+5511987654321"), "+55 11 987654321");
  // Too short to split into country code, area code and number, so it comes back unchanged.
  EXPECT_EQ(ProfileView::FormatPhone("+551"), "+551");
}

TEST_F(ProfileTest, AProfileEditRoundTripsThroughTheServerAndARefusedOneChangesNothing) {
  OpenProfile();
  ASSERT_TRUE(harness->Tap("Canvas/Profile/ScrollView/Viewport/Content/Info1/EditButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "EditProfileInfo"; }));
  auto field = [&](const char* name) {
    return harness->Find(std::string("Canvas/EditProfileInfo/Content/") + name)->GetComponent<InputField>()->text();
  };
  EXPECT_EQ(field("EmailInputField"), ANA);
  // The form shows the number without its +55, and saving puts the prefix back. The leading zero
  // typed below is kept, so 011912345678 is sent as +55011912345678.
  EXPECT_EQ(field("PhoneInputField"), "11987654321");
  Type("Canvas/EditProfileInfo/Content/EmailInputField", "ana.nova@example.com");
  Type("Canvas/EditProfileInfo/Content/PhoneInputField", "011912345678");
  Type("Canvas/EditProfileInfo/Content/PasswordInputField", "wrong-password");
  ASSERT_TRUE(harness->Tap("Canvas/EditProfileInfo/Content/EnterButton"));
  // The wrong password is tried first: after the refusal, the app's user and the server's record
  // must both still hold the old address.
  ASSERT_TRUE(Pump([&] { return ErrorLabel("EditProfileInfo") == "Senha inválida"; }));
  EXPECT_EQ(Accounts()->currentUser->email, ANA);
  EXPECT_EQ(SimUser(1)["email"], ANA);

  Type("Canvas/EditProfileInfo/Content/PasswordInputField", ANA_PASSWORD);
  ASSERT_TRUE(harness->Tap("Canvas/EditProfileInfo/Content/EnterButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Profile" && !harness->navigator()->IsLoading(); }));
  auto sent = LastRequest("User/changeProfileInfo");
  // The request names the account by its old address and carries the new one in a field of its
  // own.
  EXPECT_EQ(sent->Field("email"), ANA);
  EXPECT_EQ(sent->Field("new_email"), "ana.nova@example.com");
  EXPECT_EQ(sent->Field("phone"), "+55011912345678");
  EXPECT_EQ(SimUser(1)["email"], "ana.nova@example.com");
  EXPECT_EQ(SimUser(1)["phone"], "+55011912345678");
  EXPECT_EQ(Accounts()->currentUser->email, "ana.nova@example.com");
  Settle();
  EXPECT_TRUE(Shows("ana.nova@example.com"));
}

// Form checks first; then a garbage reply is an error, and a success stores nothing of the reply.
TEST_F(ProfileTest, APasswordChangeWhoseReplyIsGarbageFailsAndASuccessStoresNothingFromTheReply) {
  OpenProfile();
  ASSERT_TRUE(harness->Tap("Canvas/Profile/ScrollView/Viewport/Content/Info2/EditButton"));
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "EditPassword"; }));
  const auto enter = [&](const std::string& old, const std::string& next) {
    Type("Canvas/EditPassword/Content/PasswordInputField", old);
    Type("Canvas/EditPassword/Content/NewPasswordInputField", next);
    ASSERT_TRUE(harness->Tap("Canvas/EditPassword/Content/EnterButton"));
  };
  // An empty field and three characters are refused in the form itself, so the label is read
  // without waiting and no request is counted. Four characters, abcd, get through.
  enter(ANA_PASSWORD, "");
  EXPECT_EQ(ErrorLabel("EditPassword"), "Todos os campos devem ser preenchidos");
  enter(ANA_PASSWORD, "abc");
  EXPECT_EQ(ErrorLabel("EditPassword"), "A nova senha é muito pequena");
  EXPECT_EQ(Requests("User/changePassword"), 0u);

  harness->sim()->Script("User/changePassword", {operator_sim::ScriptedReply::Garbage()});
  enter(ANA_PASSWORD, "abcd");
  ASSERT_TRUE(Pump([&] { return ErrorLabel("EditPassword") == "Ocorreu um erro"; }));
  EXPECT_EQ(harness->Screen(), "EditPassword");

  // The message is a marker that occurs nowhere else, so finding it in the user or on disk would
  // mean that reply text was stored. The reply is scripted, so the old password given below does
  // not matter.
  harness->sim()->Script("User/changePassword",
                         {operator_sim::ScriptedReply::Record({{"success", true}, {"message", "echoed-secret"}})});
  enter("p", "abcd");
  ASSERT_TRUE(Pump([&] { return harness->Screen() == "Profile"; }));
  EXPECT_EQ(LastRequest("User/changePassword")->Field("new_password"), "abcd");
  EXPECT_NE(Accounts()->currentUser->password, "echoed-secret");
  Settle();
  // Searches the regular files under the persistent root as raw bytes, after Settle has let
  // pending work finish.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(harness->persistentRoot())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("echoed-secret"), std::string::npos) << entry.path();
  }
}

// The picture the camera took goes through the upload queue into the licence bucket, then the
// server records it and the profile says so.
TEST_F(ProfileTest, TheLicencePictureLandsInItsBucketAndIsRecorded) {
  FakeCamera camera;
  harness->app()->Provide<CameraContract>(camera);
  OpenProfile();
  ASSERT_TRUE(harness->Tap("Canvas/Profile/ScrollView/Viewport/Content/Extra/CNHInfo/EditButton"));
  ASSERT_EQ(camera.opened, std::vector<CameraPurpose>{CameraPurpose::USER_CNH});
  // The camera screen writes its picture where the upload looks for it, then goes back.
  const auto folder = std::filesystem::path(ContentManager::TempPath(harness->runtime())) / "user" / "image";
  std::filesystem::create_directories(folder);
  platform::media::Texture picture(64, 40);
  // The name comes from the same account call the app has for this picture, so the file lies where
  // the upload looks for it.
  ASSERT_TRUE(platform::media::ImageCodec::SaveJpgFile(picture, 90, folder / Accounts()->GetUserCnhFilename(false)).ok());
  camera.finished = true;
  // The profile has to be left and opened again: it takes up the finished picture on its return.
  harness->navigator()->SetInterface("Home", false, false);
  OpenProfile();
  ASSERT_TRUE(Pump([&] { return Requests("User/setCnh") == 1 && harness->http().InFlight() == 0; }));
  // The name sent to the server must be the one used in the bucket under the user's id, in the
  // server's record and in the current user; a difference would leave the record pointing at no
  // picture.
  const std::string name = LastRequest("User/setCnh")->Field("cnh").value_or("");
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(harness->sim()->Objects().Object("dev-cnh", "user/1/" + name).has_value());
  EXPECT_EQ(SimUser(1)["cnh"], name);
  EXPECT_EQ(Accounts()->currentUser->cnh, name);
  ASSERT_TRUE(Pump([&] { return Shows(Translate("cnh-added")); }));
}

TEST_F(ProfileTest, WithoutACameraScreenTheLicenceButtonSaysSoAndWaitsForNothing) {
  OpenProfile();
  ASSERT_TRUE(harness->Tap("Canvas/Profile/ScrollView/Viewport/Content/Extra/CNHInfo/EditButton"));
  EXPECT_TRUE(Toasted(Translate("feature-not-available")));
  // Were this set with no camera opened, the profile would go on expecting a picture that never
  // comes.
  EXPECT_FALSE(Profile()->waitingForCamera);
}

}  // namespace
}  // namespace varko::push_test
