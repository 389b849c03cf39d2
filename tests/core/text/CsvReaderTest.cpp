/*
 * Checks how CsvReader cuts text into lines and cells, and how it reports faulty lines. A table of
 * single lines fixes the cell rules through one parameterised test; the grid tests then cover line
 * cuts, very long input and the cell limit. A fault ends its line with a status and an offset, and
 * the cells read before it are kept.
 */
#include "core/text/CsvReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace varko;

namespace {

using ::testing::ElementsAreArray;

struct LineCase {
  const char* name;
  std::string line;
  std::vector<std::string> cells;
  // The defaults let a well-formed case give just its name, line and cells.
  CsvLineStatus status = CsvLineStatus::Ok;
  std::size_t errorOffset = 0;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CsvLineTest, SplitsCells) {
  const LineCase& c = GetParam();
  const CsvLine line = CsvReader::SplitCsvLine(c.line);
  EXPECT_THAT(line.cells, ElementsAreArray(c.cells));
  EXPECT_EQ(line.status, c.status);
  // The offset is compared for faulty lines only.
  if (c.status != CsvLineStatus::Ok) {
    EXPECT_EQ(line.errorOffset, c.errorOffset);
  }
}

// A trailing comma adds no cell, but a carriage return leaves an extra empty one: "a\rb" gives a,
// empty, b. BrokenQuote points at the opening quote, so k,"open gives 2, and the broken cell is
// left out. TextAfterQuote points at the first character after the closing quote, 7 in x,"abc"def,
// and the closed cell is kept. The case names become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CellRules, CsvLineTest,
    ::testing::Values(
        LineCase{"Plain", "a,b,c", {"a", "b", "c"}},
        LineCase{"EmptyBetween", "a,,c", {"a", "", "c"}}, LineCase{"EmptyFirst", ",a", {"", "a"}},
        LineCase{"TrailingCommaAddsNoCell", "a,", {"a"}}, LineCase{"OnlyCommas", ",,", {"", ""}},
        LineCase{"CarriageReturnAtEndIsSeparator", "a,b\r", {"a", "b", ""}},
        LineCase{"CarriageReturnInsideSplits", "a\rb", {"a", "", "b"}},
        LineCase{"QuotedKeepsComma", "\"x, y\",z", {"x, y", "z"}},
        LineCase{"QuotedDoubledQuotes", "\"say \"\"hi\"\"\",n", {"say \"hi\"", "n"}},
        LineCase{"QuotedOnlyAQuote", "\"\"\"\"", {"\""}},
        LineCase{"QuotedKeepsCarriageReturn", "\"a\rb\"", {"a\rb"}},
        LineCase{"QuotedThenCarriageReturn", "a,\"b\"\r", {"a", "b", ""}},
        LineCase{"QuotedEmptyIsEmptyText", "\"\"", {""}},
        LineCase{"QuotedEmptyBeforeComma", "k,\"\",x", {"k", "", "x"}},
        LineCase{"PlainDoubledQuotesBecomeOne", "a\"\"b", {"a\"b"}},
        LineCase{"PlainSingleQuoteKept", "5\" tyre", {"5\" tyre"}}, LineCase{"EmptyLine", "", {}},
        LineCase{"OnlyCarriageReturn", "\r", {""}},
        LineCase{"Utf8Kept", "ação,canción", {"ação", "canción"}},
        LineCase{"UnclosedQuote", "k,\"open, still", {"k"}, CsvLineStatus::BrokenQuote, 2},
        LineCase{"UnclosedAfterPair", "\"ab\"\"cd", {}, CsvLineStatus::BrokenQuote, 0},
        LineCase{"TwoQuotesThenText", "\"\"abc", {}, CsvLineStatus::BrokenQuote, 0},
        LineCase{"ThreeQuotes", "\"\"\"", {}, CsvLineStatus::BrokenQuote, 0},
        LineCase{"TextAfterClosingQuote",
                 "x,\"abc\"def,y",
                 {"x", "abc"},
                 CsvLineStatus::TextAfterQuote,
                 7},
        LineCase{
            "BlankAfterClosingQuote", "\"abc\" ,y", {"abc"}, CsvLineStatus::TextAfterQuote, 5}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(CsvGridTest, CutsLinesAtLineFeedsOnly) {
  // Line feeds cut even inside quotes, so the quoted cell falls apart: its first half is a broken
  // quote and its second half a plain cell that keeps its quote. The carriage return of the first
  // line stays and yields the empty third cell.
  const std::vector<CsvLine> grid = CsvReader::SplitCsvGrid("h,a\r\nk,\"x\ny\"\nlast");
  ASSERT_EQ(grid.size(), 4u);
  EXPECT_THAT(grid[0].cells, ElementsAreArray({"h", "a", ""}));
  EXPECT_EQ(grid[1].status, CsvLineStatus::BrokenQuote);
  EXPECT_THAT(grid[2].cells, ElementsAreArray({"y\""}));
  EXPECT_THAT(grid[3].cells, ElementsAreArray({"last"}));
}

TEST(CsvGridTest, FinalLineFeedLeavesAnEmptyLine) {
  const std::vector<CsvLine> grid = CsvReader::SplitCsvGrid("a\nb\n");
  ASSERT_EQ(grid.size(), 3u);
  // The line after the last feed has no cells at all, which differs from a line with one empty
  // cell.
  EXPECT_TRUE(grid[2].cells.empty());
}

TEST(CsvGridTest, HugeLinesWithFaultsEndEarly) {
  // The doubled quotes that follow never close this cell, so 20 MiB are scanned and the fault
  // still points at the opening quote, offset 2.
  std::string text = "k,\"";
  text.reserve(20u << 20);
  while (text.size() < (20u << 20)) text += "a\"\",";
  const CsvLine line = CsvReader::SplitCsvLine(text);
  EXPECT_EQ(line.status, CsvLineStatus::BrokenQuote);
  EXPECT_EQ(line.errorOffset, 2u);

  std::string cells;
  while (cells.size() < (20u << 20)) cells += "\"a,\"a,";
  const CsvLine many = CsvReader::SplitCsvLine(cells);
  EXPECT_EQ(many.status, CsvLineStatus::TextAfterQuote);
  // The quote at 3 closes the first cell and the letter at 4 is the fault; the rest of the text
  // does not matter.
  EXPECT_EQ(many.errorOffset, 4u);
}

TEST(CsvGridTest, LineOfSeparatorsStopsAtTheCellLimit) {
  const std::string text(20u << 20, ',');
  const CsvLine line = CsvReader::SplitCsvLine(text);
  EXPECT_EQ(line.status, CsvLineStatus::TooManyCells);
  EXPECT_EQ(line.cells.size(), CsvReader::MAX_CELLS);
  // Each empty cell uses up one comma, so the offset equals the number of cells.
  EXPECT_EQ(line.errorOffset, CsvReader::MAX_CELLS);

  // As a trailing comma adds no cell, this many commas make exactly the permitted number of cells.
  const std::string exact(CsvReader::MAX_CELLS, ',');
  EXPECT_EQ(CsvReader::SplitCsvLine(exact).status, CsvLineStatus::Ok);
}

TEST(CsvGridTest, HugeQuotedCell) {
  std::string text = "\"";
  text.append(20u << 20, 'x');
  // Of these three quotes the first two are one quote in the text and the third closes the cell,
  // hence the extra 1 in its size.
  text += "\"\"\",tail";
  const CsvLine line = CsvReader::SplitCsvLine(text);
  ASSERT_EQ(line.status, CsvLineStatus::Ok);
  ASSERT_EQ(line.cells.size(), 2u);
  EXPECT_EQ(line.cells[0].size(), (20u << 20) + 1);
  EXPECT_EQ(line.cells[0].back(), '"');
  EXPECT_EQ(line.cells[1], "tail");
}

}  // namespace
