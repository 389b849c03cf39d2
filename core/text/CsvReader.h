#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varko {

// How far a line of the translation table could be read.
enum class CsvLineStatus {
  Ok,
  BrokenQuote,     // a cell opens a double quote that is never closed
  TextAfterQuote,  // a quoted cell is followed by text instead of "," or the line end
  TooManyCells,    // the line has more than CsvReader::MAX_CELLS cells
};

// One line of a CSV text cut into cells. When `status` is not Ok, reading stopped at
// `errorOffset` (a byte offset into the line) and `cells` holds the cells read before it.
struct CsvLine {
  std::vector<std::string> cells;
  CsvLineStatus status = CsvLineStatus::Ok;
  std::size_t errorOffset = 0;
};

// Cuts the translation table's CSV text into lines and cells.
//
// Lines end at every line feed. Within a line, at each position the first form that fits is taken,
// followed by one optional ",":
//  - an empty cell where the position is directly followed by ",", a carriage return or a line
//    feed (a carriage return itself is skipped, so one left at a line's end adds an empty cell);
//  - a quoted cell: a double quote, one or more characters that are either not a double quote or
//    two double quotes in a row, and a closing double quote; the cell is what lies between them;
//  - two double quotes alone (up to the next separator): an empty cell;
//  - a plain cell: one or more characters other than ",", carriage return and line feed.
// A line ending in "," has no empty cell after it. In every cell two double quotes in a row become
// one. Reading is linear in the length of the text, and a line stops at MAX_CELLS cells so that a
// line of separators cannot make millions of empty cells.
class CsvReader {
 public:
  static constexpr std::size_t MAX_CELLS = 1024;

  static CsvLine SplitCsvLine(std::string_view line);
  static std::vector<CsvLine> SplitCsvGrid(std::string_view csvText);
};

}  // namespace varko
