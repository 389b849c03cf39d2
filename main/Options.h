#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varko {

// The program's command line.
struct Options {
  bool headless = false;
  bool printScreens = false;
  long frames = -1;         // -1: run until closed (windowed) or until the other limits
  std::string untilScreen;  // end the run when this screen opens
  double timeoutSeconds = -1;
  std::string screenshot;
  int simPort = 0;
  double windowScale = 1;
  std::string configFile;
  std::string scenesDir;
  std::string driveFile;  // a drive script to play ("-": standard input)
  std::string frameTrace;  // each frame's time is written here
  std::string openLink;    // a link to open: handed to the running instance, or held by this one
  std::string linkSocket;  // the socket of the running instance (default: the user's runtime folder)
  bool help = false;
};

// Parses the arguments; on failure returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace varko
