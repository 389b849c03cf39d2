#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/runtime/Dispatcher.h"

namespace platform::deeplink {

// The socket through which `varko-app --open-link URL` hands a link to the running instance:
// "varko-app/links.sock" in the user's runtime folder ($XDG_RUNTIME_DIR, else a folder of the
// user's own under /tmp), in a folder only the user may enter. One instance per user holds it.
std::filesystem::path DefaultLinkSocketPath();

// Hands `address` to the instance listening at `socket`: true when it took it.
bool SendLinkToRunningInstance(const std::filesystem::path& socket, const std::string& address);

// The running instance's side: accepts connections of the same user only, reads one line (the
// address, at most 4 KB) from each and hands it to `onLink` on the main thread.
class LinkSocketServer {
 public:
  LinkSocketServer(varko::Dispatcher& dispatcher, std::function<void(const std::string&)> onLink);
  ~LinkSocketServer();
  LinkSocketServer(const LinkSocketServer&) = delete;
  LinkSocketServer& operator=(const LinkSocketServer&) = delete;

  // False, with `error` set, when another instance holds the socket or it cannot be made. A socket
  // file that nobody answers on is a leftover and is replaced.
  bool Listen(const std::filesystem::path& socket, std::string& error);
  void Close();

 private:
  void Serve();

  varko::Dispatcher& _dispatcher;
  std::function<void(const std::string&)> _onLink;
  std::filesystem::path _path;
  int _fd = -1;
  int _wakeFds[2] = {-1, -1};
  std::thread _thread;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::deeplink
