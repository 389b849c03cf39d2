/*
 * Turns the command line into a ParsedOptions and prints the matching usage text. Both work from
 * one table, where each entry carries its name, its argument label, its help line and a function
 * that stores and checks the value, so a new option needs only a new entry.
 */
#include "tools/operator-sim/SimOptions.h"

#include <charconv>
#include <functional>

namespace operator_sim {

namespace {

// apply writes the value into the result and returns false to reject it. A flag's apply receives
// an empty string.
struct Option {
  const char* name;
  const char* argument;  // nullptr for a flag
  const char* help;
  std::function<bool(ParsedOptions&, const std::string&)> apply;
};

bool ParsePort(const std::string& text, int* port) {
  int value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing the end pointer rejects trailing characters, so "80x" fails although 80 was read.
  // "70000" fails the range check, and *port is written only after all checks pass.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  *port = value;
  return true;
}

// The table is built on the first call and then reused, so pointers to its entries stay valid.
const std::vector<Option>& Options() {
  static const std::vector<Option> OPTIONS = {
      {"--port", "N", "port to listen on; 0 picks a free one (default 0)",
       [](ParsedOptions& o, const std::string& v) { return ParsePort(v, &o.config.port); }},
      {"--ca", "FILE", "test CA certificate, made when missing (default build/sim/ca.pem)",
       [](ParsedOptions& o, const std::string& v) {
         // Storing before checking does no harm here, because ParseOptions discards the whole
         // result when apply returns false.
         o.config.caPath = v;
         return !v.empty();
       }},
      {"--data", "DIR", "folder of the sample data",
       [](ParsedOptions& o, const std::string& v) {
         o.config.dataDir = v;
         return !v.empty();
       }},
      {"--media", "DIR", "folder served by the media host",
       [](ParsedOptions& o, const std::string& v) {
         o.config.mediaDir = v;
         return !v.empty();
       }},
      {"--latest-version", "X", "newest application version that the version check announces (default 1.0)",
       [](ParsedOptions& o, const std::string& v) {
         o.config.appVersion.latestVersion = v;
         return true;
       }},
      {"--environment", "NAME", "server environment that the version check names (default prod)",
       [](ParsedOptions& o, const std::string& v) {
         o.config.appVersion.environment = v;
         return true;
       }},
      {"--country", "CODE", "country that the version check reports: BR or PE (default BR)",
       [](ParsedOptions& o, const std::string& v) {
         o.config.appVersion.country = v;
         return v == "BR" || v == "PE";
       }},
      {"--sms-code", "DIGITS", "the code every SMS carries, for scripted walks (default: 4 random digits each time)",
       [](ParsedOptions& o, const std::string& v) {
         o.config.smsCode = v;
         return v.size() == 4 && v.find_first_not_of("0123456789") == std::string::npos;
       }},
      {"--help", nullptr, "print this text",
       [](ParsedOptions& o, const std::string&) {
         o.help = true;
         return true;
       }},
  };
  return OPTIONS;
}

}  // namespace

// Works from left to right, so a repeated option keeps its last value. "--help" only sets a flag,
// and the arguments after it are still checked. On failure the message goes through error, which
// must not be null.
std::optional<ParsedOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string* error) {
  ParsedOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Option* option = nullptr;
    for (const Option& candidate : Options()) {
      if (arg == candidate.name) option = &candidate;
    }
    if (option == nullptr) {
      *error = "unknown option " + arg;
      return std::nullopt;
    }
    std::string value;
    if (option->argument != nullptr) {
      if (i + 1 >= args.size()) {
        *error = arg + " needs " + option->argument;
        return std::nullopt;
      }
      // Takes the next argument as it stands and steps over it, even if it looks like an option:
      // "--ca --help" sets the path to "--help".
      value = args[++i];
    }
    if (!option->apply(parsed, value)) {
      *error = "bad value for " + arg + ": " + value;
      return std::nullopt;
    }
  }
  return parsed;
}

std::string OptionsUsage() {
  std::string text;
  for (const Option& option : Options()) {
    std::string left = std::string("  ") + option.name;
    if (option.argument != nullptr) left += std::string(" ") + option.argument;
    // Pads to 16 columns but leaves at least one space before the help text: "  --port N" grows
    // from 10 characters to 16, "  --latest-version X" from 20 to 21.
    left.resize(std::max<size_t>(left.size() + 1, 16), ' ');
    text += left + option.help + "\n";
  }
  return text;
}

}  // namespace operator_sim
