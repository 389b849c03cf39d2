/*
 * Checks TranslationTable::Parse, which turns CSV text into a table searched by column name and
 * key. Good input must give a table with unescaped texts in file order; bad input must give no
 * table at all, but a line number and a reason. The last test parses some twenty mebibytes to show
 * that size alone does not stop the parser.
 */
#include "core/text/TranslationTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace varko;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(TranslationTableTest, ReadsColumnsByHeaderName) {
  const auto parsed = TranslationTable::Parse(
      "key,en_us,pt_br,notes\r\n"
      "yes,Yes,Sim,button\r\n"
      "quoted,\"One, two\",\"Diga \"\"oi\"\"\",\r\n"
      "escaped,First\\nSecond,Primeiro<br>Segundo\r\n");
  // Stops the test before the table is dereferenced and prints the parser's reason.
  ASSERT_TRUE(parsed.table) << parsed.error;
  const TranslationTable& table = *parsed.table;
  EXPECT_THAT(table.ColumnNames(), ElementsAre("en_us", "pt_br", "notes"));
  EXPECT_THAT(table.Keys(), ElementsAre("yes", "quoted", "escaped"));
  EXPECT_EQ(*table.Find("pt_br", "yes"), "Sim");
  EXPECT_EQ(*table.Find("notes", "yes"), "button");
  EXPECT_EQ(*table.Find("en_us", "quoted"), "One, two");
  EXPECT_EQ(*table.Find("pt_br", "quoted"), "Diga \"oi\"");
  // An empty cell gives a null pointer, not an empty text, and so does a column the table lacks.
  // HasColumn tells the two apart.
  EXPECT_EQ(table.Find("notes", "quoted"), nullptr);
  EXPECT_EQ(*table.Find("en_us", "escaped"), "First\nSecond");
  EXPECT_EQ(*table.Find("pt_br", "escaped"), "Primeiro\nSegundo");
  EXPECT_EQ(table.Find("es_pe", "yes"), nullptr);
  EXPECT_FALSE(table.HasColumn("es_pe"));
}

TEST(TranslationTableTest, EmptyAndQuotedEmptyCellsAreMissingTexts) {
  // The first column holds the keys whatever its header says; here it is named k.
  const auto parsed = TranslationTable::Parse("k,pt_br,es_pe,en_us\nonly-en,,\"\",Hi\n");
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_EQ(parsed.table->Find("pt_br", "only-en"), nullptr);
  EXPECT_EQ(parsed.table->Find("es_pe", "only-en"), nullptr);
  EXPECT_EQ(*parsed.table->Find("en_us", "only-en"), "Hi");
}

TEST(TranslationTableTest, SkipsBlankLinesAndByteOrderMark) {
  // The three leading bytes are the UTF-8 byte order mark, which must not become part of the first
  // header name. A row of nothing but commas counts as blank, even with more cells than the
  // header.
  const auto parsed = TranslationTable::Parse("\xEF\xBB\xBFkey,pt_br\n\n,,\r\nk,v\n\r\n\n");
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_THAT(parsed.table->Keys(), ElementsAre("k"));
}

TEST(TranslationTableTest, KeyWithoutTextsIsKept) {
  const auto parsed = TranslationTable::Parse("key,pt_br\nlonely\n");
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_THAT(parsed.table->Keys(), ElementsAre("lonely"));
  EXPECT_EQ(parsed.table->Find("pt_br", "lonely"), nullptr);
}

struct RefusedCase {
  const char* name;
  std::string text;
  std::size_t line;
  const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedTableTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTableTest, NamesLineAndReason) {
  const auto parsed = TranslationTable::Parse(GetParam().text);
  EXPECT_FALSE(parsed.table);
  EXPECT_EQ(parsed.errorLine, GetParam().line);
  EXPECT_THAT(parsed.error, HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    BadTables, RefusedTableTest,
    ::testing::Values(
        RefusedCase{"EmptyText", "", 1, "no column names"},
        RefusedCase{"HeaderWithKeyOnly", "key\nk,v\n", 1, "no column names"},
        RefusedCase{"NoLanguageColumn", "key,fr_fr\nk,v\n", 1, "no language column"},
        RefusedCase{"ColumnNamedTwice", "key,pt_br,pt_br\nk,a,b\n", 1, "named twice"},
        RefusedCase{"BrokenQuoteInHeader", "key,\"pt_br\n", 1, "unclosed quote"},
        RefusedCase{"BrokenQuote", "key,pt_br\nok,Sim\nbad,\"Não\n", 3, "unclosed quote"},
        RefusedCase{"QuoteSpanningLines", "key,pt_br\nk,\"a\nb\"\n", 2, "unclosed quote"},
        RefusedCase{"TextAfterQuote", "key,pt_br\nk,\"a\"b\n", 2, "after a closing quote"},
        RefusedCase{"DuplicateKey", "key,pt_br,en_us\nk,a,\nj,b,\nk,,c\n", 4, "given twice"},
        RefusedCase{"TextWithoutKey", "key,pt_br\n,orphan\n", 2, "without a key"},
        RefusedCase{"TextBeyondHeader", "key,pt_br\nk,a,extra\n", 2, "column without a name"},
        RefusedCase{"TextUnderEmptyHeader", "key,,pt_br\nk,a,b\n", 2, "column without a name"},
        RefusedCase{"TooManyCells", "key,pt_br\nk,a" + std::string(2000, ',') + "\n", 2,
                    "too many cells"},
        RefusedCase{"InvalidUtf8", "key,pt_br\nk,ok\nj,\xC3(\n", 3, "not UTF-8"},
        RefusedCase{"TruncatedUtf8", "key,pt_br\nk,\xE2\x82", 2, "not UTF-8"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(TranslationTableTest, TwentyMegabyteTable) {
  std::string text = "key,pt_br,es_pe,en_us\n";
  std::size_t rows = 0;
  // 20u << 20 is 20,971,520 bytes. The counter makes each key unique, as a repeated one would be
  // refused, and also gives the row count compared below.
  while (text.size() < (20u << 20)) {
    const std::string n = std::to_string(rows++);
    text += "key-" + n + ",\"Texto, " + n + "\",Texto " + n + ",Text\\n" + n + "\r\n";
  }
  const auto parsed = TranslationTable::Parse(text);
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_EQ(parsed.table->Keys().size(), rows);
  // The comma inside the quotes belongs to the text and must not start a new cell.
  EXPECT_EQ(*parsed.table->Find("pt_br", "key-12345"), "Texto, 12345");
  EXPECT_EQ(*parsed.table->Find("en_us", "key-0"), "Text\n0");
}

}  // namespace
