#include "platform/deeplink/LinkSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/Log.h"

namespace platform::deeplink {

using varko::Log;

namespace {

constexpr size_t MAX_LINE = 4096;

bool Address(const std::filesystem::path& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  const std::string p = path.string();
  if (p.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
  return true;
}

int Connect(const std::filesystem::path& path) {
  sockaddr_un addr;
  if (!Address(path, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Waits at most `ms` for fd to be readable.
bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

}  // namespace

std::filesystem::path DefaultLinkSocketPath() {
  std::filesystem::path base;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    base = runtime;
  } else {
    base = std::filesystem::path("/tmp") / ("varko-app-" + std::to_string(::getuid()));
  }
  return base / "varko-app" / "links.sock";
}

bool SendLinkToRunningInstance(const std::filesystem::path& socket, const std::string& address) {
  if (address.find('\n') != std::string::npos || address.size() >= MAX_LINE) return false;
  int fd = Connect(socket);
  if (fd < 0) return false;
  bool taken = WriteAll(fd, address + "\n");
  if (taken) {
    char reply[8] = {};
    taken = Readable(fd, 5000) && ::recv(fd, reply, sizeof reply - 1, 0) > 0 && std::strncmp(reply, "ok", 2) == 0;
  }
  ::close(fd);
  return taken;
}

LinkSocketServer::LinkSocketServer(varko::Dispatcher& dispatcher, std::function<void(const std::string&)> onLink)
    : _dispatcher(dispatcher), _onLink(std::move(onLink)) {}

LinkSocketServer::~LinkSocketServer() {
  Close();
  *_alive = false;
}

bool LinkSocketServer::Listen(const std::filesystem::path& socket, std::string& error) {
  if (_fd >= 0) return true;
  std::error_code ec;
  const auto folder = socket.parent_path();
  std::filesystem::create_directories(folder, ec);
  // The folders are the user's alone: nobody else may place or reach the socket.
  if (folder.parent_path().filename().string().rfind("varko-app-", 0) == 0) ::chmod(folder.parent_path().c_str(), 0700);
  ::chmod(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    error = "the link socket's folder is not the user's own";
    return false;
  }
  if (int other = Connect(socket); other >= 0) {
    ::close(other);
    error = "another instance holds the link socket";
    return false;
  }
  std::filesystem::remove(socket, ec);
  sockaddr_un addr;
  if (!Address(socket, addr)) {
    error = "the link socket's path is too long";
    return false;
  }
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
    error = std::string("the link socket cannot be made: ") + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::chmod(socket.c_str(), 0600);
  if (::pipe2(_wakeFds, O_CLOEXEC) != 0) {
    ::close(fd);
    error = "the link socket cannot be made";
    return false;
  }
  _fd = fd;
  _path = socket;
  _thread = std::thread([this] { Serve(); });
  return true;
}

void LinkSocketServer::Close() {
  if (_fd < 0) return;
  char byte = 1;
  (void)!::write(_wakeFds[1], &byte, 1);
  if (_thread.joinable()) _thread.join();
  ::close(_fd);
  ::close(_wakeFds[0]);
  ::close(_wakeFds[1]);
  _fd = -1;
  std::error_code ec;
  std::filesystem::remove(_path, ec);
}

void LinkSocketServer::Serve() {
  for (;;) {
    pollfd fds[2] = {{_fd, POLLIN, 0}, {_wakeFds[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int client = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
      Log::Warning("deep link: a connection from another user was refused");
      ::close(client);
      continue;
    }
    std::string line;
    char buffer[512];
    bool complete = false;
    while (line.size() < MAX_LINE && Readable(client, 2000)) {
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
      if (size_t end = line.find('\n'); end != std::string::npos) {
        line.resize(end);
        complete = true;
        break;
      }
    }
    if (complete && !line.empty() && line.size() < MAX_LINE) {
      // Queued before the answer, so the sender's "taken" means the link waits on the main thread.
      std::weak_ptr<bool> alive = _alive;
      _dispatcher.Enqueue([this, alive, line] {
        if (auto a = alive.lock(); a && *a && _onLink) _onLink(line);
      });
      WriteAll(client, "ok\n");
    } else {
      WriteAll(client, "no\n");
    }
    ::close(client);
  }
}

}  // namespace platform::deeplink
