/*
 * Turns script text into a list of DriverStep values, driven by one table that says for each step
 * word which text and numbers it takes. Parse goes line by line, looks the first word up in the
 * table and reads the rest by that row, stopping at the first line that does not fit. The driver
 * relies on this checking: the count of numbers and the fixed words of key and links are settled
 * here and not tested again when the step runs.
 */
#include "main/DriverScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace varko {

namespace {
struct Syntax {
  const char* word;
  DriverStep::Kind kind;
  int numbers;       // numbers after the text (or alone when the step has no text)
  bool hasText;      // takes the rest of the line (before the numbers) as its text
  bool nonNegative;  // numbers are seconds, or coordinates on the screen
};
// KindName reads the same table backwards. A new step needs a row here and a case in Driver::Run.
// The coordinates of tap-at and drag may be negative, so their rows leave nonNegative off and the
// seconds of drag are checked on their own in Parse.
constexpr Syntax SYNTAX[] = {
    {"tap", DriverStep::Kind::Tap, 0, true, true},
    {"tap-at", DriverStep::Kind::TapAt, 2, false, false},
    {"tap-text", DriverStep::Kind::TapText, 0, true, true},
    {"drag", DriverStep::Kind::Drag, 5, false, false},
    {"type", DriverStep::Kind::Type, 0, true, true},
    {"key", DriverStep::Kind::KeyBack, 0, true, true},
    {"wait", DriverStep::Kind::Wait, 1, false, true},
    {"wait-screen", DriverStep::Kind::WaitScreen, 1, true, true},
    {"wait-text", DriverStep::Kind::WaitText, 1, true, true},
    {"expect-text", DriverStep::Kind::ExpectText, 0, true, true},
    {"expect-no-text", DriverStep::Kind::ExpectNoText, 0, true, true},
    {"screenshot", DriverStep::Kind::Screenshot, 0, true, true},
    {"dump", DriverStep::Kind::Dump, 0, false, true},
    {"open", DriverStep::Kind::Open, 0, true, true},
    {"ar-session", DriverStep::Kind::ArSession, 0, true, true},
    {"links", DriverStep::Kind::Links, 0, true, true},
    {"camera-qr", DriverStep::Kind::CameraQr, 0, true, true},
};

// Carriage returns are stripped too, so scripts with Windows line ends parse the same. The result
// is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole word has to be a finite number: "12s", "+3", "inf" and an empty word are refused.
std::optional<double> Number(std::string_view s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Splits the last whitespace-separated word off `rest`.
std::string_view PopLastWord(std::string_view& rest) {
  // "Main menu 5" gives "5" and leaves "Main menu"; a single word is returned whole and leaves
  // nothing.
  size_t cut = rest.find_last_of(" \t");
  std::string_view word = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
  rest = cut == std::string_view::npos ? std::string_view() : Trim(rest.substr(0, cut));
  return word;
}
}  // namespace

const char* DriverScript::KindName(DriverStep::Kind kind) {
  for (auto& s : SYNTAX)
    if (s.kind == kind) return s.word;
  return "?";
}

std::optional<DriverScript> DriverScript::Parse(std::string_view text, Error& error) {
  DriverScript script;
  int lineNo = 0;
  size_t pos = 0;
  // The comparison includes the end of the text, and a last line without a newline sets pos one
  // past it, which ends the loop.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    std::string_view line = Trim(text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos));
    pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
    // Counted before blank and comment lines are skipped, so messages match the line numbers of an
    // editor.
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](std::string message) {
      error = {lineNo, std::move(message)};
      return std::nullopt;
    };
    size_t space = line.find_first_of(" \t");
    std::string_view word = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    const Syntax* syntax = nullptr;
    for (auto& s : SYNTAX)
      if (word == s.word) syntax = &s;
    if (!syntax) return fail("unknown step \"" + std::string(word) + "\"");
    DriverStep step;
    step.kind = syntax->kind;
    step.line = lineNo;
    step.source = std::string(line);
    std::vector<double> numbers(static_cast<size_t>(syntax->numbers));
    if (syntax->hasText) {
      // Numbers are taken from the right and stored from last to first, so the text may hold
      // spaces and digits itself: "wait-text Step 2 10" waits 10 seconds for "Step 2".
      for (int i = syntax->numbers - 1; i >= 0; --i) {
        std::string_view w = rest.empty() ? std::string_view() : PopLastWord(rest);
        auto n = Number(w);
        if (!n) return fail(std::string(syntax->word) + " needs seconds after its text");
        numbers[static_cast<size_t>(i)] = *n;
      }
      // Catches lines such as "wait-text 10", where the only word was taken as the seconds.
      if (rest.empty()) return fail(std::string(syntax->word) + " needs " + (syntax->kind == DriverStep::Kind::KeyBack ? "a key" : "its text"));
      step.text = std::string(rest);
      if (step.kind == DriverStep::Kind::KeyBack && step.text != "back")
        return fail("unknown key \"" + step.text + "\" (only \"back\")");
      if (step.kind == DriverStep::Kind::Links && step.text != "on" && step.text != "off")
        return fail("links takes \"on\" or \"off\"");
    } else {
      std::istringstream words{std::string(rest)};
      std::string w;
      size_t count = 0;
      while (words >> w) {
        auto n = Number(w);
        if (!n) return fail("\"" + w + "\" is not a number");
        // Surplus numbers are counted but not stored, so the check after the loop reports too many
        // as well as too few.
        if (count < numbers.size()) numbers[count] = *n;
        ++count;
      }
      if (count != numbers.size())
        return fail(std::string(syntax->word) + " takes " + std::to_string(numbers.size()) + " number" +
                    (numbers.size() == 1 ? "" : "s"));
    }
    for (double n : numbers)
      if (syntax->nonNegative && n < 0) return fail(std::string(syntax->word) + " takes no negative number");
    // Index 4 exists because drag's count of five was checked above.
    if (step.kind == DriverStep::Kind::Drag && numbers[4] < 0) return fail("drag takes no negative seconds");
    step.numbers = std::move(numbers);
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace varko
