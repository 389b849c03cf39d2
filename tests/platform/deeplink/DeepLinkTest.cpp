#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/deeplink/DeepLinkClient.h"
#include "platform/deeplink/LinkSocket.h"
#include "platform/runtime/Dispatcher.h"

namespace platform::deeplink {
namespace {

TEST(DeepLinkTest, OnlyTheApplicationsOwnLinksGiveAnId) {
  DeepLinkSettings s{"https://links.localhost:8443/", "varko"};
  struct Case {
    const char* address;
    const char* id;  // nullptr: refused
  };
  for (const Case& c : {Case{"varko://link/L1abc", "L1abc"}, Case{"varko://link/L1abc/", "L1abc"},
                        Case{"varko://link/L1?utm=x", "L1"}, Case{"https://links.localhost:8443/l/Ab_9-", "Ab_9-"},
                        Case{"https://LINKS.localhost:8443/l/x", "x"}, Case{"varko://link/", nullptr},
                        Case{"varko://link/../../etc", nullptr}, Case{"varko://link/a%2Fb", nullptr},
                        Case{"http://links.localhost:8443/l/x", nullptr}, Case{"https://evil.localhost:8443/l/x", nullptr},
                        Case{"https://links.localhost:9999/l/x", nullptr}, Case{"other://link/x", nullptr},
                        Case{"varko://link/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", nullptr}}) {
    auto id = LinkIdOf(c.address, s);
    if (c.id) {
      ASSERT_TRUE(id) << c.address;
      EXPECT_EQ(*id, c.id) << c.address;
    } else {
      EXPECT_FALSE(id) << c.address;
    }
  }
}

TEST(LinkSocketTest, ARunningInstanceTakesTheLinkAndASecondOneCannotHoldTheSocket) {
  const auto dir = std::filesystem::temp_directory_path() / ("varko-link-test-" + std::to_string(::getpid()));
  const auto socket = dir / "varko-app" / "links.sock";
  varko::Dispatcher dispatcher;
  std::vector<std::string> got;
  {
    LinkSocketServer server(dispatcher, [&](const std::string& link) { got.push_back(link); });
    std::string error;
    ASSERT_TRUE(server.Listen(socket, error)) << error;
    EXPECT_EQ(std::filesystem::status(socket.parent_path()).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    LinkSocketServer second(dispatcher, [](const std::string&) {});
    EXPECT_FALSE(second.Listen(socket, error));
    EXPECT_TRUE(SendLinkToRunningInstance(socket, "varko://link/L1"));
    EXPECT_FALSE(SendLinkToRunningInstance(socket, "two\nlines"));
    dispatcher.Drain();
    EXPECT_EQ(got, std::vector<std::string>{"varko://link/L1"});
  }
  // With nobody listening the link is not taken (the caller then starts the app itself), and a
  // leftover socket file does not stop the next instance.
  EXPECT_FALSE(SendLinkToRunningInstance(socket, "varko://link/L2"));
  LinkSocketServer next(dispatcher, [](const std::string&) {});
  std::string error;
  EXPECT_TRUE(next.Listen(socket, error)) << error;
  next.Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::deeplink
