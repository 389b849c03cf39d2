/*
 * Runs the built simulator as a child process and checks what a caller outside sees: the
 * "listening" line on stdout, a served request, and the exit code. Program starts the child and
 * holds the reading end of its stdout. Tests read the first line before sending a signal, because
 * that line tells them the program is up, and then collect the exit code with Wait.
 */
#include "tests/tools/operator-sim/SimTestServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>

extern char** environ;

namespace operator_sim {
namespace {

const char* const PROGRAM = VARKO_BINARY_DIR "/bin/operator-sim";

// The program run with its stdout on a pipe.
class Program {
 public:
  explicit Program(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The program name goes in before the pointers are taken, since an insert could move the
    // strings that argv points into.
    args.insert(args.begin(), PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, PROGRAM, &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its writing end. Otherwise FirstLine would never see the end of
    // the stream when the child exits without printing, as with --bogus.
    close(fds[1]);
    _out = fdopen(fds[0], "r");
  }
  // Cleans up when a test stopped before Wait. SIGKILL cannot be caught, so waitpid does not hang
  // on a child that ignores signals.
  ~Program() {
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    if (_out != nullptr) fclose(_out);
  }
  std::string FirstLine() {
    char line[256] = {};
    if (_out == nullptr || fgets(line, sizeof line, _out) == nullptr) return {};
    return line;
  }
  // The exit code, or -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    waitpid(_pid, &status, 0);
    // The child is reaped and its id may be reused, so the destructor must not signal it.
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t Pid() const { return _pid; }

 private:
  pid_t _pid = -1;
  FILE* _out = nullptr;
};

TEST(OperatorSimProgram, PrintsItsPortServesAndStopsOnSigterm) {
  test_support::TempDir dir;
  const std::string ca = (dir.Path() / "ca.pem").string();
  // Port 0 lets the system choose a free port, which the test learns from the printed line.
  Program program({"--port", "0", "--ca", ca});
  ASSERT_GT(program.Pid(), 0);
  std::string line = program.FirstLine();
  ASSERT_EQ(line.rfind("listening ", 0), 0u) << line;
  // "listening " is 10 characters long, and stoi stops at the newline after the number.
  int port = std::stoi(line.substr(10));
  EXPECT_GT(port, 0);

  platform::net::HttpClient client({ca});
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Post;
  request.url = "https://api.localhost:" + std::to_string(port) + "/app_api/Vehicle/checkConnection";
  request.timeoutSeconds = 10;
  auto response = test_support::RunOne(client, request);
  EXPECT_TRUE(response.ok) << response.error;

  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.Wait(), 0);
}

TEST(OperatorSimProgram, StopsOnSigint) {
  test_support::TempDir dir;
  Program program({"--ca", (dir.Path() / "ca.pem").string()});
  ASSERT_EQ(program.FirstLine().rfind("listening ", 0), 0u);
  kill(program.Pid(), SIGINT);
  EXPECT_EQ(program.Wait(), 0);
}

TEST(OperatorSimProgram, UnknownOptionIsAUsageError) {
  Program program({"--bogus"});
  // The child closes stdout by exiting, so the read ends with nothing instead of waiting.
  EXPECT_EQ(program.FirstLine(), "");
  EXPECT_EQ(program.Wait(), 2);
}

}  // namespace
}  // namespace operator_sim
