/*
 * Table-driven and single tests for the markup parser and the HTML colour helpers; none of them
 * needs a runtime or a canvas. Parse turns markup into styled segments and Plain returns the text
 * without its tags, while StripServerMarkup takes the server's HTML and also decodes entities. A
 * rule shared by the tables is that text which does not form a known, complete tag or entity comes
 * back unchanged. The colour tests check both directions, from text to Color and back.
 */
#include <gtest/gtest.h>

#include "platform/ui/Color.h"
#include "platform/ui/RichText.h"

namespace varko {
namespace {

struct PlainCase {
  const char* markup;
  const char* plain;
};

class RichTextPlain : public ::testing::TestWithParam<PlainCase> {};

// The table pairs tags that vanish with near misses that stay, such as a closing tag with nothing
// open or a size that is no number. Inside noparse only the outer pair goes, so "<b>kept</b>"
// survives as text.
TEST_P(RichTextPlain, StripsOnlyWellFormedTags) { EXPECT_EQ(RichText::Plain(GetParam().markup), GetParam().plain); }

INSTANTIATE_TEST_SUITE_P(Table, RichTextPlain,
                         ::testing::Values(PlainCase{"<b>Bold</b> text", "Bold text"},
                                           PlainCase{"<size=30>R$</size> 100", "R$ 100"},
                                           PlainCase{"<color=#FF0000>red</color>", "red"},
                                           PlainCase{"<color=\"#00FF00\">q</color>", "q"},
                                           PlainCase{"a < b and c > d", "a < b and c > d"},
                                           PlainCase{"<u>unknown</u>", "<u>unknown</u>"},
                                           PlainCase{"unclosed <b", "unclosed <b"},
                                           PlainCase{"</b>stray", "</b>stray"},
                                           PlainCase{"<size=abc>x</size>", "<size=abc>x</size>"},
                                           PlainCase{"<noparse><b>kept</b></noparse>", "<b>kept</b>"},
                                           PlainCase{"<b><i>both</i></b>", "both"}));

TEST(RichText, SegmentsCarryNestedStyles) {
  // Four runs come out: "a" plain, "b" bold, "c" bold and italic, "d" at size 20 in blue. Tags
  // that close side by side leave no empty segment between them.
  auto segs = RichText::Parse("a<b>b<i>c</i></b><size=20><color=#0000FF>d</color></size>");
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(segs[0].text, "a");
  EXPECT_FALSE(segs[0].bold);
  EXPECT_TRUE(segs[1].bold);
  EXPECT_FALSE(segs[1].italic);
  EXPECT_TRUE(segs[2].bold && segs[2].italic);
  EXPECT_EQ(segs[3].size, 20);
  EXPECT_EQ(segs[3].color, (Color{0, 0, 1, 1}));
}

TEST(RichText, ColourNamesGoThroughTheLookup) {
  // The lookup gets the bare name after the equals sign, and nullopt is its answer for a name it
  // does not know.
  auto segs = RichText::Parse("<color=type3>x</color>", [](std::string_view id) -> std::optional<Color> {
    return id == "type3" ? std::optional<Color>(Color{1, 0, 0, 1}) : std::nullopt;
  });
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].color, (Color{1, 0, 0, 1}));
}

struct ServerCase {
  const char* in;
  const char* out;
};

class ServerMarkup : public ::testing::TestWithParam<ServerCase> {};

// A closing p and both forms of br become line breaks. Decoded brackets are not read as tags
// again, so "&lt;b&gt;" ends as the visible text "<b>".
TEST_P(ServerMarkup, IsStrippedAndEntitiesDecoded) { EXPECT_EQ(RichText::StripServerMarkup(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(Table, ServerMarkup,
                         ::testing::Values(ServerCase{"<p>Olá <b>mundo</b></p>", "Olá mundo\n"},
                                           ServerCase{"line<br/>next<br>last", "line\nnext\nlast"},
                                           ServerCase{"Tom &amp; Jerry &lt;3", "Tom & Jerry <3"},
                                           ServerCase{"&#233;&#xE9;&nbsp;", "éé\xC2\xA0"},
                                           ServerCase{"&unknown; &#xZZ;", "&unknown; &#xZZ;"},
                                           ServerCase{"revis&atilde;o &ccedil;&Eacute;&yuml; &ndash; &hellip;&euro;",
                                                      "revisão çÉÿ \xE2\x80\x93 \xE2\x80\xA6\xE2\x82\xAC"},
                                           ServerCase{"&Ccedil &eacute", "&Ccedil &eacute"},
                                           ServerCase{"&lt;b&gt;not bold&lt;/b&gt;", "<b>not bold</b>"},
                                           ServerCase{"<script>x</script>", "x"},
                                           ServerCase{"2 < 3", "2 < 3"},
                                           ServerCase{"&#0;", "\xEF\xBF\xBD"}));

TEST(HtmlColor, ParsesTheScenesForms) {
  // The last pair is alpha: hex 80 is 128, hence 128 / 255.
  EXPECT_EQ(ParseHtmlColor("#FF000080"), (Color{1, 0, 0, 128 / 255.0f}));
  // Each short digit is doubled, so 0F0 reads as 00FF00, and alpha defaults to 1.
  EXPECT_EQ(ParseHtmlColor("#0F0"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(ParseHtmlColor("white"), Color::White());
  EXPECT_FALSE(ParseHtmlColor("#12345"));
  EXPECT_FALSE(ParseHtmlColor("#GG0000"));
  EXPECT_FALSE(ParseHtmlColor(""));
  // Half of 255 is 127.5, which rounds up to 128 and prints as 80. An alpha of 1 is not written.
  EXPECT_EQ(ToHtmlColor({1, 0.5f, 0, 1}), "#FF8000");
}

}  // namespace
}  // namespace varko
