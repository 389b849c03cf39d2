#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varko {

// One step of a drive script: a user's action or a check, with the line it came from.
struct DriverStep {
  enum class Kind { Tap, TapAt, TapText, Drag, Type, KeyBack, Wait, WaitScreen, WaitText, ExpectText, ExpectNoText, Screenshot, Dump, Open, ArSession, Links, CameraQr };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string source;         // the line as written, for messages
  std::string text;           // path, text, screen name or file
  std::vector<double> numbers;  // coordinates (canvas units) and seconds
};

// A plain-text script of user steps, one a line, "#" starting a comment line:
//   tap PATH | tap-at X Y | tap-text TEXT | drag X1 Y1 X2 Y2 SECONDS | type TEXT | key back
//   wait SECONDS | wait-screen NAME SECONDS | wait-text TEXT SECONDS | expect-text TEXT
//   expect-no-text TEXT
//   screenshot FILE | dump | open SCREEN | ar-session FILE | links on|off
struct DriverScript {
  struct Error {
    int line = 0;
    std::string message;
  };
  std::vector<DriverStep> steps;

  // The steps of `text`, or the first line that is not a step.
  static std::optional<DriverScript> Parse(std::string_view text, Error& error);
  static const char* KindName(DriverStep::Kind kind);
};

}  // namespace varko
