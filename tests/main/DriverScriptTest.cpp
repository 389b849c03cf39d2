/*
 * Pins down how script text becomes steps: which words are text, which are numbers, and which line
 * each step reports. Parse either returns a script or returns nothing and fills the error, so the
 * tests read the error only to explain or check a refusal. The expected messages are compared
 * whole, which makes their wording part of the contract.
 */
#include <gtest/gtest.h>

#include "main/DriverScript.h"

namespace varko::testing {
namespace {

using K = DriverStep::Kind;

// The sample mixes a CRLF ending, outer spaces, accented letters and inner spaces, so trimming
// must not touch the text between words.
TEST(DriverScript, ReadsEveryStepWithItsLineAndSkipsCommentsAndBlankLines) {
  const char* text =
      "# a comment\n"
      "\n"
      "tap Canvas/Home/Header/MenuButton\n"
      "tap-at 12.5 700\r\n"
      "  tap-text Sobre nós  \n"
      "drag 10 20 30 40 0.5\n"
      "type olá mundo\n"
      "key back\n"
      "wait 1.5\n"
      "wait-screen Home 20\n"
      "wait-text Sem conexão 5\n"
      "expect-text Versão 1.0\n"
      "expect-no-text Erro\n"
      "screenshot docs/screens/home.png\n"
      "dump\n";
  DriverScript::Error error;
  auto script = DriverScript::Parse(text, error);
  ASSERT_TRUE(script) << error.line << ": " << error.message;
  struct Expect {
    K kind;
    int line;
    std::string text;
    std::vector<double> numbers;
  };
  // The waits split off their last word as seconds, so "Sem conexão 5" gives the text and 5.
  // expect-text keeps its whole rest, so the 1.0 of "Versão 1.0" stays text.
  std::vector<Expect> expected = {
      {K::Tap, 3, "Canvas/Home/Header/MenuButton", {}},
      {K::TapAt, 4, "", {12.5, 700}},
      {K::TapText, 5, "Sobre nós", {}},
      {K::Drag, 6, "", {10, 20, 30, 40, 0.5}},
      {K::Type, 7, "olá mundo", {}},
      {K::KeyBack, 8, "back", {}},
      {K::Wait, 9, "", {1.5}},
      {K::WaitScreen, 10, "Home", {20}},
      {K::WaitText, 11, "Sem conexão", {5}},
      {K::ExpectText, 12, "Versão 1.0", {}},
      {K::ExpectNoText, 13, "Erro", {}},
      {K::Screenshot, 14, "docs/screens/home.png", {}},
      {K::Dump, 15, "", {}},
  };
  // Must hold before the loop indexes the steps by the expected count.
  ASSERT_EQ(script->steps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const DriverStep& s = script->steps[i];
    SCOPED_TRACE(s.source);
    EXPECT_EQ(s.kind, expected[i].kind);
    EXPECT_EQ(s.line, expected[i].line);
    EXPECT_EQ(s.text, expected[i].text);
    EXPECT_EQ(s.numbers, expected[i].numbers);
  }
  EXPECT_EQ(script->steps[2].source, "tap-text Sobre nós");
}

TEST(DriverScript, RefusesABadLineNamingItsNumber) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // In "wait-text 5" the only word is taken as the seconds, which leaves no text. "nan" is refused
  // as a number although C's own number parsing accepts it. Where a good line comes first, the
  // reported line is 2.
  const Case cases[] = {
      {"wait 1\nclick Home\n", 2, "unknown step \"click\""},
      {"tap\n", 1, "tap needs its text"},
      {"tap-at 10\n", 1, "tap-at takes 2 numbers"},
      {"tap-at 10 20 30\n", 1, "tap-at takes 2 numbers"},
      {"tap-at ten 20\n", 1, "\"ten\" is not a number"},
      {"drag 1 2 3 4\n", 1, "drag takes 5 numbers"},
      {"drag 1 2 3 4 -1\n", 1, "drag takes no negative seconds"},
      {"wait -1\n", 1, "wait takes no negative number"},
      {"wait nan\n", 1, "\"nan\" is not a number"},
      {"# fine\nwait-screen Home\n", 2, "wait-screen needs seconds after its text"},
      {"wait-text 5\n", 1, "wait-text needs its text"},
      {"key home\n", 1, "unknown key \"home\" (only \"back\")"},
      {"dump now\n", 1, "\"now\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DriverScript::Error error;
    EXPECT_FALSE(DriverScript::Parse(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

// A script of only comments and blank lines is valid, and differs from a refused one by returning
// a script with an empty step list.
TEST(DriverScript, AnEmptyScriptHasNoSteps) {
  DriverScript::Error error;
  auto script = DriverScript::Parse("# nothing to do\n\n   \n", error);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->steps.empty());
}

}  // namespace
}  // namespace varko::testing
