/*
 * Turns the argument list into an Options value in one pass from left to right, where an option
 * with a value also takes the argument after it. ParseNumber does the strict conversion and each
 * numeric branch adds its own range check. A repeated option overwrites the earlier one, and the
 * first bad argument ends the parsing.
 */
#include "main/Options.h"

#include <charconv>

namespace varko {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      // Leftover characters fail the parse: for "2x" stod reads one character of two.
      return used == text.size();
    } catch (...) {
      // stod throws for text that is no number and for values out of range; both become a plain
      // false.
      return false;
    }
  } else {
    // Overflow is reported through ec, and a leading space or plus sign is refused.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  }
}
}  // namespace

const char* Usage() {
  return "usage: varko-app [--headless] [--print-screens] [--frames N] [--until-screen NAME]\n"
         "                 [--timeout SECONDS] [--screenshot FILE.png] [--sim-port PORT]\n"
         "                 [--window-scale S] [--config FILE] [--scenes DIR] [--drive FILE|-]\n"
         "                 [--frame-trace FILE] [--open-link URL] [--link-socket PATH]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it as an option. The value is taken as it
    // is, which lets "--drive -" through.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--print-screens") o.printScreens = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--frames") {
      // The caller has to pass an empty error: a message already in it is taken as the
      // missing-value one and kept, otherwise the bad value is named. Negative counts are refused,
      // so -1 keeps meaning "not given".
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return error.empty() ? (error = "bad --frames value: " + v, std::nullopt) : std::nullopt;
    } else if (a == "--until-screen") {
      if (!value(o.untilScreen)) return std::nullopt;
    } else if (a == "--timeout") {
      if (!value(v) || !ParseNumber(v, o.timeoutSeconds) || o.timeoutSeconds < 0) return error.empty() ? (error = "bad --timeout value: " + v, std::nullopt) : std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--sim-port") {
      // Zero is refused because it is the default that stands for no port given.
      if (!value(v) || !ParseNumber(v, o.simPort) || o.simPort <= 0 || o.simPort > 65535) return error.empty() ? (error = "bad --sim-port value: " + v, std::nullopt) : std::nullopt;
    } else if (a == "--window-scale") {
      if (!value(v) || !ParseNumber(v, o.windowScale) || o.windowScale <= 0) return error.empty() ? (error = "bad --window-scale value: " + v, std::nullopt) : std::nullopt;
    } else if (a == "--config") {
      if (!value(o.configFile)) return std::nullopt;
    } else if (a == "--drive") {
      if (!value(o.driveFile)) return std::nullopt;
    } else if (a == "--frame-trace") {
      if (!value(o.frameTrace)) return std::nullopt;
    } else if (a == "--open-link") {
      if (!value(o.openLink)) return std::nullopt;
    } else if (a == "--link-socket") {
      if (!value(o.linkSocket)) return std::nullopt;
    } else if (a == "--scenes") {
      if (!value(o.scenesDir)) return std::nullopt;
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace varko
