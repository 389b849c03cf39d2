/*
 * Fetches pictures from a running simulator's images.localhost host and checks what the path does
 * to them. The size segment sets the dimensions of the decoded JPEG, the file name changes its
 * bytes, and paths that do not fit get an error status. Both tests start a server and client of
 * their own and send one request at a time through RunOne.
 */
#include "tests/tools/operator-sim/SimClient.h"
#include "tools/operator-sim/ImageHostService.h"

#include "platform/media/JpegCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(SimImageHostTest, SizeSegmentsGiveJpegsOfThatSize) {
  test_support::SimTestServer server;
  platform::net::HttpClient client(server.ClientConfig());
  struct Case {
    std::string segment;
    int width, height;
  };
  // AUTO leaves a side to the host. With both sides AUTO the stored size comes back, and 512xAUTO
  // keeps a 4:3 shape, 512 * 3 / 4 = 384. 150x100 shows that two given sides are taken as they
  // stand, even off that shape.
  const std::vector<Case> cases = {
      {"AUTOxAUTO", operator_sim::ImageHostService::STORED_WIDTH, operator_sim::ImageHostService::STORED_HEIGHT},
      {"512xAUTO", 512, 384},
      {"150x100", 150, 100},
      {"128x64", 128, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    platform::net::HttpRequest request;
    request.url = server.Sim().Url("images.localhost", "/veiculos/7/" + c.segment + "/a.jpg");
    auto response = test_support::RunOne(client, std::move(request));
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("Content-Type").value_or(""), "image/jpeg");
    auto bytes = response.Bytes();
    auto image = platform::media::JpegCodec::Decode(bytes.data(), bytes.size());
    // Stops here on a failed decode, because the next lines dereference image.image.
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.image->Width(), c.width);
    EXPECT_EQ(image.image->Height(), c.height);
  }
}

TEST(SimImageHostTest, NamesGetTheirOwnPicturesAndBadSegmentsAreMissing) {
  test_support::SimTestServer server;
  platform::net::HttpClient client(server.ClientConfig());
  auto get = [&](const std::string& path) {
    platform::net::HttpRequest request;
    request.url = server.Sim().Url("images.localhost", path);
    return test_support::RunOne(client, std::move(request));
  };
  EXPECT_NE(get("/veiculos/7/150x100/a.jpg").body, get("/veiculos/7/150x100/b.jpg").body);
  // AUTO is accepted for the height beside a number, but not for the width: AUTOx100 is missing,
  // while 512xAUTO above works.
  for (const char* path : {"/veiculos/7/AUTOx100/a.jpg", "/veiculos/7/0x10/a.jpg", "/veiculos/7/big/a.jpg",
                                  "/a.jpg", "/veiculos/7/150x100/"}) {
    EXPECT_EQ(get(path).status, 404) << path;
  }
  // A well-formed size that is too large is a bad request (400), not a missing picture (404).
  EXPECT_EQ(get("/veiculos/7/9000x10/a.jpg").status, 400);
}

}  // namespace
