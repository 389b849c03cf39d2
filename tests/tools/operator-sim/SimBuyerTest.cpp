/*
 * Checks what the simulated server keeps for buyers: favourites, recently opened vehicles,
 * notifications and abuse reports, and then the pictures its image host makes. The tests act as
 * the app through the public endpoints, and use the control API to plant data, to list what was
 * stored and to reset it. The picture tests fetch by path from the image host, decode the JPEG and
 * compare its size, its pixels and the identity text carried in its bytes. They build on the buyer
 * fixture, so they share its server and control calls and add an HTTP client of their own.
 */
#include "tests/tools/operator-sim/SimJsonTest.h"

#include "platform/media/JpegCodec.h"
#include "tools/operator-sim/ImageHostService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace operator_sim {
namespace {

using nlohmann::ordered_json;
using platform::net::HttpMethod;

class SimBuyerTest : public test_support::SimJsonTest {
 protected:
  // Needs a reply with a text "message"; get() throws on a missing or non-text one, which fails
  // the test.
  std::string Message(const std::string& endpoint, const std::string& user, const std::string& vehicle) {
    return Post(endpoint, {{"user_id", user}, {"vehicle_id", vehicle}})["message"].get<std::string>();
  }
  // Reads the raw body, because the answer is a bare yes or no and not JSON.
  std::string Check(const std::string& user, const std::string& vehicle) {
    return client.PostForm("Favorite/checkFavorite", {{"user_id", user}, {"vehicle_id", vehicle}}).body;
  }
  // Keeps the order of the reply, which the tests rely on, and checks on the way that every listed
  // vehicle carries the favourite mark.
  std::vector<int> FavoriteIds(const std::string& user) {
    std::vector<int> ids;
    const ordered_json list = Post("Favorite/getFavoriteVehicles", {{"user_id", user}, {"language", "pt_br"}});
    for (const auto& cell : list["results"]) {
      EXPECT_TRUE(cell["isFavorite"].get<bool>());
      ids.push_back(cell["id"]);
    }
    return ids;
  }
};

TEST_F(SimBuyerTest, FavouritesAreKeptPerUserUntilReset) {
  // The answer tells the history of the pair of user and vehicle: created the first time, updated
  // when a removed favourite is added again. A second removal finds nothing active and says so.
  EXPECT_EQ(Message("Favorite/addFavorite", "1", "1003"), "favorite-created");
  EXPECT_EQ(Message("Favorite/addFavorite", "1", "2010"), "favorite-created");
  EXPECT_EQ(Message("Favorite/addFavorite", "2", "1003"), "favorite-created");
  EXPECT_EQ(Message("Favorite/removeFavorite", "1", "1003"), "favorite-deactivated");
  EXPECT_EQ(Message("Favorite/removeFavorite", "1", "1003"), "favorite-not-found");
  EXPECT_EQ(Message("Favorite/addFavorite", "1", "1003"), "favorite-updated");
  EXPECT_EQ(Message("Favorite/addFavorite", "1", "99999"), "vehicle not found");
  EXPECT_EQ(Message("Favorite/addFavorite", "-1", "1003"), "user not found");

  // 1003 was added first, but removing and adding it again moved it behind 2010.
  EXPECT_THAT(FavoriteIds("1"), testing::ElementsAre(2010, 1003));
  EXPECT_THAT(FavoriteIds("2"), testing::ElementsAre(1003));
  EXPECT_TRUE(FavoriteIds("3").empty());
  EXPECT_EQ(Check("1", "2010"), "yes");
  EXPECT_EQ(Check("3", "2010"), "no");
  // A user id that is not a number is answered like a user without favourites, not as an error.
  EXPECT_EQ(Check("x", "2010"), "no");

  // The list entries and the page carry the asking user's mark.
  const std::string ids = R"({"values":[],"int_values":[1003,1004]})";
  ordered_json cells = Post("Search/getVehicles", {{"vehicle_ids", ids}, {"user_id", "2"}, {"language", "pt_br"}});
  EXPECT_TRUE(cells["results"][0]["isFavorite"].get<bool>());
  EXPECT_FALSE(cells["results"][1]["isFavorite"].get<bool>());
  // The same ids asked for with user -1 come back unmarked, so user 2's favourite does not leak
  // into a signed-out view.
  cells = Post("Search/getVehicles", {{"vehicle_ids", ids}, {"user_id", "-1"}});
  EXPECT_FALSE(cells["results"][0]["isFavorite"].get<bool>());
  EXPECT_TRUE(Post("Vehicle/getVehicle", {{"vehicle_id", "2010"}, {"user_id", "1"}})["isFavorite"].get<bool>());
  EXPECT_FALSE(Post("Vehicle/getVehicle", {{"vehicle_id", "2010"}, {"user_id", "2"}})["isFavorite"].get<bool>());

  // Users are the keys, and user 3, who was asked about but never added anything, has no entry.
  EXPECT_EQ(Control(HttpMethod::Get, "favorites"), ordered_json::parse(R"({"1":[2010,1003],"2":[1003]})"));
  auto one = client.Control(HttpMethod::Get, "favorites?user_id=2");
  EXPECT_EQ(one.body, "[1003]");
  Control(HttpMethod::Post, "reset");
  EXPECT_TRUE(FavoriteIds("1").empty());
}

TEST_F(SimBuyerTest, OpenedVehiclesBecomeTheUsersRecents) {
  // 1002 is opened twice. The list becomes 1002, then 1005 1002, then 1002 1005, then 2003 1002
  // 1005: newest first, with a repeat moved to the front instead of listed twice.
  for (const char* id : {"1002", "1005", "1002", "2003"}) Post("Vehicle/getVehicle", {{"vehicle_id", id}, {"user_id", "4"}});
  Post("Vehicle/getVehicle", {{"vehicle_id", "1010"}, {"user_id", "-1"}});
  ordered_json recents = Post("User/getRecentsCache", {{"user_id", "4"}});
  EXPECT_EQ(recents, ordered_json::parse(R"({"success":true,"recents":[2003,1002,1005]})"));
  EXPECT_EQ(Post("User/getRecentsCache", {{"user_id", "5"}})["recents"], ordered_json::array());
  // A request without a user fails, while a known id with no history, as above, succeeds with an
  // empty list.
  EXPECT_FALSE(Post("User/getRecentsCache", {})["success"].get<bool>());
  // Plants a list directly. It comes back in the order given, with no vehicle having been opened.
  Control(HttpMethod::Post, "recents", R"({"user_id":5,"recents":[1001,1002]})");
  EXPECT_EQ(Post("User/getRecentsCache", {{"user_id", "5"}})["recents"], ordered_json::parse("[1001,1002]"));
}

struct NotificationCase {
  int action;
  // The keys expected in the notification's content, in this exact order.
  std::vector<std::string> keys;
};

TEST_F(SimBuyerTest, ANotificationOfEveryKindReachesItsUserUntilViewed) {
  const std::vector<NotificationCase> cases = {
      {0, {"title", "mainText", "confirmButtonText"}},
      {1, {"title", "mainText", "confirmButtonText", "action", "vehicleId"}},
      {2, {"title", "mainText", "confirmButtonText", "action", "contractUrl", "registerId", "requestId", "userId"}},
      {3, {"title", "mainText", "confirmButtonText", "action", "vehicleId", "userId"}},
      {4, {"title", "mainText", "confirmButtonText", "action", "vehicleId", "userId"}},
  };
  for (const NotificationCase& c : cases) {
    SCOPED_TRACE(c.action);
    ordered_json set = Control(HttpMethod::Post, "notifications",
                               ordered_json{{"user_id", 3}, {"action", c.action}, {"vehicle_id", 1002}}.dump());
    // Every case uses user 3 and starts from an empty list, because the case before marked its own
    // notification as viewed. So the first entry is the one just made.
    ordered_json list = Post("Notification/getByType", {{"user_id", "3"}, {"type", "1"}});
    ASSERT_FALSE(list["notifications"].empty());
    const ordered_json& first = list["notifications"][0];
    EXPECT_EQ(first["id"], set["id"]);
    // The content is a string that itself holds JSON, so it has to be parsed a second time.
    ordered_json content = ordered_json::parse(first["content"].get<std::string>());
    std::vector<std::string> keys;
    for (const auto& [key, value] : content.items()) keys.push_back(key);
    EXPECT_EQ(keys, c.keys);
    // Kind 0 carries no action key at all, so there is nothing to compare for it.
    if (c.action > 0) {
      EXPECT_EQ(content["action"], c.action);
    }
    if (c.action == 1) {
      EXPECT_EQ(content["vehicleId"], 1002);
    }
    if (c.action >= 2) {
      EXPECT_EQ(content["userId"], 3);
    }
    EXPECT_TRUE(Post("Notification/setViewed", {{"id", std::to_string(first["id"].get<int>())}})["success"].get<bool>());
    EXPECT_TRUE(Post("Notification/getByType", {{"user_id", "3"}, {"type", "1"}})["notifications"].empty());
  }
  // Content given whole (even text that is not JSON) is kept as it is, for that user only.
  Control(HttpMethod::Post, "notifications", R"({"user_id":4,"content":"not json"})");
  EXPECT_EQ(Post("Notification/getByType", {{"user_id", "4"}, {"type", "1"}})["notifications"][0]["content"], "not json");
  EXPECT_TRUE(Post("Notification/getByType", {{"user_id", "4"}, {"type", "2"}})["notifications"].empty());
  EXPECT_TRUE(Post("Notification/getByType", {{"user_id", "1"}, {"type", "1"}})["notifications"].empty());
  EXPECT_FALSE(Post("Notification/setViewed", {{"id", "999"}})["success"].get<bool>());
  // Five from the loop and the one for user 4 make six: viewing hides a notification from its user
  // but does not delete it.
  EXPECT_EQ(Control(HttpMethod::Get, "notifications").size(), 6u);
  // The first request names no user, and the second asks for an action outside the five kinds
  // tried above. Both are told by status 400.
  EXPECT_EQ(client.Control(HttpMethod::Post, "notifications", R"({"action":1})").status, 400);
  EXPECT_EQ(client.Control(HttpMethod::Post, "notifications", R"({"user_id":1,"action":9})").status, 400);
}

TEST_F(SimBuyerTest, AbuseReportsAreKeptAndListed) {
  Post("Vehicle/reportAbuse", {{"user_id", "2"}, {"vehicle_id", "1004"}, {"description", "preço falso"}, {"block_user", "1"}});
  // Vehicle 5 is refused and must leave no trace, so the list below holds only the first report.
  // It also keeps block_user as the text that was sent.
  ordered_json refused = Post("Vehicle/reportAbuse", {{"user_id", "2"}, {"vehicle_id", "5"}, {"description", "x"}});
  EXPECT_FALSE(refused["success"].get<bool>());
  EXPECT_EQ(Control(HttpMethod::Get, "reports"),
            ordered_json::parse(R"([{"vehicle_id":1004,"user_id":2,"description":"preço falso","block_user":"1"}])"));
}

// ---- Images ----------------------------------------------------------------------------------

struct Fetched {
  long status = 0;
  std::string contentType;
  std::string body;
};

class SimPictureTest : public SimBuyerTest {
 protected:
  // Asks the image host for a path. A missing Content-Type becomes an empty string, so tests can
  // compare it without a check.
  Fetched Get(const std::string& path) {
    platform::net::HttpRequest request;
    request.url = server.Sim().Url("images.localhost", path);
    auto response = test_support::RunOne(http, std::move(request));
    return {response.status, response.Header("Content-Type").value_or(""), response.body};
  }
  // Can use the server here because the base class, which holds it, is built before this member.
  platform::net::HttpClient http{server.ClientConfig()};
};

struct PictureCase {
  std::string path;
  int width, height;
  std::string identity;
};

TEST_F(SimPictureTest, PicturesComeAtTheAskedSizeAndSayWhatTheyShow) {
  // AUTO stands for the side that follows from the other. Gallery and flaw pictures come out 4:3
  // (1280 gives 960), exterior frames 16:9 (512 gives 288) and interiors 2:1 (800 gives 400). With
  // both sides AUTO the interior comes as 2048 by 1024.
  const std::vector<PictureCase> cases = {
      {"/veiculos/1002/512x222/1002_01.jpg", 512, 222, "vehicle=1002 kind=gallery index=1 file=1002_01.jpg"},
      {"/veiculos/1002/150x100/1002_06.jpg", 150, 100, "vehicle=1002 kind=gallery index=6 file=1002_06.jpg"},
      {"/veiculos/2003/1280xAUTO/2003_02.jpg", 1280, 960, "vehicle=2003 kind=gallery index=2 file=2003_02.jpg"},
      {"/veiculos/1002/128x64/1002_01.jpg", 128, 64, "vehicle=1002 kind=gallery index=1 file=1002_01.jpg"},
      {"/veiculos/1002/512xAUTO/1002_avaria_01.jpg", 512, 384, "vehicle=1002 kind=flaw index=1 file=1002_avaria_01.jpg"},
      {"/veiculo_externo/1002/exterior/512xAUTO/1002_360_07.jpg", 512, 288,
       "vehicle=1002 kind=exterior index=7 file=1002_360_07.jpg"},
      {"/veiculo_externo/1002/exterior/800xAUTO/1002_360_36.jpg", 800, 450,
       "vehicle=1002 kind=exterior index=36 file=1002_360_36.jpg"},
      {"/360/1002/AUTOxAUTO/1002_interior.jpg", 2048, 1024, "vehicle=1002 kind=interior index=0 file=1002_interior.jpg"},
      {"/360/2004/800xAUTO/2004_interior.jpg", 800, 400, "vehicle=2004 kind=interior index=0 file=2004_interior.jpg"},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.path);
    Fetched picture = Get(c.path);
    ASSERT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/jpeg");
    auto image = platform::media::JpegCodec::Decode(reinterpret_cast<const uint8_t*>(picture.body.data()), picture.body.size());
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.image->Width(), c.width);
    EXPECT_EQ(image.image->Height(), c.height);
    // Read from the served bytes, so it shows which vehicle, kind and index was drawn, which the
    // size alone cannot tell. A picture without it compares as "none".
    EXPECT_EQ(ImageHostService::Identity(picture.body).value_or("none"), c.identity);
  }
  // Frames and vehicles differ from one another.
  EXPECT_NE(Get("/veiculo_externo/1002/exterior/512xAUTO/1002_360_01.jpg").body,
            Get("/veiculo_externo/1002/exterior/512xAUTO/1002_360_02.jpg").body);
  EXPECT_NE(Get("/veiculos/1002/512x222/1002_01.jpg").body, Get("/veiculos/1003/512x222/1003_01.jpg").body);
}

TEST_F(SimPictureTest, ThePanoramaCellsShowTheirDirectionsColour) {
  Fetched picture = Get("/360/1002/1200xAUTO/1002_interior.jpg");
  auto image = platform::media::JpegCodec::Decode(reinterpret_cast<const uint8_t*>(picture.body.data()), picture.body.size());
  ASSERT_TRUE(image.ok());
  const int width = image.image->Width(), height = image.image->Height();
  // Twice as wide as high, so a degree covers the same number of pixels across and down.
  ASSERT_EQ(width, 2 * height);
  const auto& pixels = image.image->Pixels();
  for (int row = 0; row < ImageHostService::PANORAMA_ROWS; ++row) {
    for (int column = 0; column < ImageHostService::PANORAMA_COLUMNS; ++column) {
      // The centre of the cell of yaw -165 + 30c, pitch 75 - 30r.
      int x = (2 * column + 1) * width / (2 * ImageHostService::PANORAMA_COLUMNS);
      // Odd multiples of half a cell land on centres. With six rows in a picture 600 high, row 0
      // gives 1 * 600 / 12 = 50 and row 1 gives 150. Multiplying before dividing keeps the
      // rounding small.
      int y = (2 * row + 1) * height / (2 * ImageHostService::PANORAMA_ROWS);
      auto want = ImageHostService::PanoramaCellColour(column, row);
      // Pixels lie row by row with four bytes each. Only the first three are compared; the fourth
      // is left out.
      const size_t at = (static_cast<size_t>(y) * width + x) * 4;
      for (int channel = 0; channel < 3; ++channel) {
        // JPEG is lossy, so the colours match only within a margin. Sampling at the centre stays
        // away from the cell borders, where compression mixes neighbours.
        EXPECT_NEAR(pixels[at + channel], want[channel], 12) << "cell " << column << "," << row;
      }
    }
  }
}

struct BadCase {
  std::string kind;
  // Each kind breaks the picture in its own way, so each case brings its own check.
  std::function<void(const Fetched&)> check;
};

TEST_F(SimPictureTest, BadThumbnailsAreWhatTheyClaimAndOnlyThere) {
  const std::string thumbnail = "/veiculos/1008/512x222/1008_01.jpg";
  // Fetched before any fault is set. The truncated case compares against it, and so does the last
  // check, after the fault is cleared.
  const std::string good = Get(thumbnail).body;
  const std::vector<BadCase> cases = {
      {"html", [](const Fetched& f) {
         EXPECT_EQ(f.contentType, "text/html");
         EXPECT_THAT(f.body, testing::StartsWith("<!DOCTYPE html>"));
       }},
      {"truncated", [&good](const Fetched& f) {
         EXPECT_EQ(f.contentType, "image/jpeg");
         EXPECT_LT(f.body.size(), good.size());
         // Zero means that the body equals the first bytes of the good picture: it is cut short,
         // not otherwise changed.
         EXPECT_EQ(good.compare(0, f.body.size(), f.body), 0);
         EXPECT_FALSE(platform::media::JpegCodec::Decode(reinterpret_cast<const uint8_t*>(f.body.data()), f.body.size()).ok());
       }},
      {"empty", [](const Fetched& f) { EXPECT_TRUE(f.body.empty()); }},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.kind);
    Control(HttpMethod::Post, "bad-thumbnail", ordered_json{{"vehicle_id", 1008}, {"kind", c.kind}}.dump());
    Fetched bad = Get(thumbnail);
    // A bad picture still comes with status 200, so a client can notice it only by its type or
    // content.
    EXPECT_EQ(bad.status, 200);
    c.check(bad);
    // Other sizes and other vehicles stay good.
    EXPECT_TRUE(ImageHostService::Identity(Get("/veiculos/1008/512xAUTO/1008_01.jpg").body));
    EXPECT_EQ(Get("/veiculos/1009/512x222/1009_01.jpg").contentType, "image/jpeg");
  }
  // One entry although three kinds were set: each new kind replaced the one before, and the last
  // was "empty".
  EXPECT_EQ(Control(HttpMethod::Get, "bad-thumbnail"), ordered_json::parse(R"({"1008":"empty"})"));
  // The kind "none" lifts the fault, and the next fetch gives the very same bytes as at the start.
  Control(HttpMethod::Post, "bad-thumbnail", R"({"vehicle_id":1008,"kind":"none"})");
  EXPECT_EQ(Get(thumbnail).body, good);
  EXPECT_EQ(client.Control(HttpMethod::Post, "bad-thumbnail", R"({"vehicle_id":1008,"kind":"odd"})").status, 400);
  EXPECT_EQ(client.Control(HttpMethod::Post, "bad-thumbnail", R"({"vehicle_id":5,"kind":"html"})").status, 400);
}

}  // namespace
}  // namespace operator_sim
