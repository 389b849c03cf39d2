/*
 * Checks TextConverter::ConvertText, which turns backslash escapes and break tags in table texts
 * into the characters to show. Each case pairs a raw text with its result, and one parameterised
 * test compares them; escapes that are malformed or unknown must come through unchanged.
 */
#include "core/text/TextConverter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace varko;

namespace {

struct ConvertCase {
  const char* name;
  std::string text;
  std::string shown;
};

// Failure messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const ConvertCase& c, std::ostream* os) {
  *os << c.name;
}

class ConvertTextTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTextTest, ResolvesEscapesAndBreaks) {
  EXPECT_EQ(TextConverter::ConvertText(GetParam().text), GetParam().shown);
}

// Backslashes are doubled for C++, so the converter sees single ones. The surrogate pair D83D DE00
// gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes in UTF-8, while either half alone
// stays as written. Octal 101 is 65, the letter A, and control J is 10, the line feed. An escaped
// backslash is consumed first, so the n behind it stays a letter.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertTextTest,
    ::testing::Values(ConvertCase{"NoEscape", "R$ 1.500", "R$ 1.500"},
                      ConvertCase{"LineFeed", "line\\nbreak", "line\nbreak"},
                      ConvertCase{"Tab", "a\\tb", "a\tb"},
                      ConvertCase{"CarriageReturn", "a\\rb", "a\rb"},
                      ConvertCase{"Break", "a<br>b<br>", "a\nb\n"},
                      ConvertCase{"EscapedBreak", "a\\<br>b", "a\nb"},
                      ConvertCase{"BreakIsCaseSensitive", "a<BR>b", "a<BR>b"},
                      ConvertCase{"UnicodeEscape", "caf\\u00e9", "caf\xC3\xA9"},
                      ConvertCase{"UnicodeUpperHex", "\\u00C7", "\xC3\x87"},
                      ConvertCase{"SurrogatePair", "\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
                      ConvertCase{"LoneLeadSurrogateKept", "\\uD83Dx", "\\uD83Dx"},
                      ConvertCase{"LoneTrailSurrogateKept", "\\uDE00", "\\uDE00"},
                      ConvertCase{"ShortUnicodeKept", "\\u12", "\\u12"},
                      ConvertCase{"HexEscape", "\\x41\\x42", "AB"},
                      ConvertCase{"HexLatin1", "\\xe9", "\xC3\xA9"},
                      ConvertCase{"BadHexKept", "\\xZZ", "\\xZZ"},
                      ConvertCase{"Octal", "\\101\\60", "A0"}, ConvertCase{"Control", "\\cJ", "\n"},
                      ConvertCase{"PunctuationItself", "100\\$ \\. \\(x\\)", "100$ . (x)"},
                      ConvertCase{"Backslash", "a\\\\nb", "a\\nb"},
                      ConvertCase{"TrailingBackslashKept", "end\\", "end\\"},
                      ConvertCase{"UnknownLetterKept", "\\q\\n", "\\q\n"},
                      ConvertCase{"BackslashBeforeNonAsciiKept", "\\\xC3\xA9", "\\\xC3\xA9"}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return info.param.name; });

}  // namespace
