#include "core/text/CsvReader.h"

namespace varko {

namespace {

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

bool IsSeparator(char c) {
  return c == ',' || IsLineBreak(c);
}

// Appends `text` to `cell` with every pair of double quotes turned into one.
void AppendUnquoted(std::string& cell, std::string_view text) {
  cell.reserve(cell.size() + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    cell.push_back(text[i]);
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
}

}  // namespace

CsvLine CsvReader::SplitCsvLine(std::string_view line) {
  CsvLine result;
  const std::size_t n = line.size();
  std::size_t pos = 0;
  while (pos < n) {
    if (result.cells.size() == MAX_CELLS) {
      result.status = CsvLineStatus::TooManyCells;
      result.errorOffset = pos;
      return result;
    }
    const char c = line[pos];
    if (IsSeparator(c)) {
      result.cells.emplace_back();
      ++pos;
      continue;
    }
    if (c == '"') {
      if (pos + 1 < n && line[pos + 1] == '"' && (pos + 2 == n || IsSeparator(line[pos + 2]))) {
        result.cells.emplace_back();
        pos += 2;
        if (pos < n && line[pos] == ',') ++pos;
        continue;
      }
      std::string cell;
      std::size_t p = pos + 1;
      std::size_t runStart = p;
      bool closed = false;
      while (p < n) {
        if (line[p] != '"') {
          ++p;
          continue;
        }
        if (p + 1 < n && line[p + 1] == '"') {
          cell.append(line.substr(runStart, p + 1 - runStart));
          p += 2;
          runStart = p;
          continue;
        }
        closed = true;
        break;
      }
      if (!closed || (p == pos + 1)) {
        result.status = CsvLineStatus::BrokenQuote;
        result.errorOffset = pos;
        return result;
      }
      cell.append(line.substr(runStart, p - runStart));
      result.cells.push_back(std::move(cell));
      pos = p + 1;
      if (pos < n && line[pos] == ',') {
        ++pos;
      } else if (pos < n && !IsLineBreak(line[pos])) {
        result.status = CsvLineStatus::TextAfterQuote;
        result.errorOffset = pos;
        return result;
      }
      continue;
    }
    std::size_t end = pos;
    while (end < n && !IsSeparator(line[end])) ++end;
    std::string cell;
    AppendUnquoted(cell, line.substr(pos, end - pos));
    result.cells.push_back(std::move(cell));
    pos = end;
    if (pos < n && line[pos] == ',') ++pos;
  }
  return result;
}

std::vector<CsvLine> CsvReader::SplitCsvGrid(std::string_view csvText) {
  std::vector<CsvLine> lines;
  std::size_t start = 0;
  while (start <= csvText.size()) {
    std::size_t end = csvText.find('\n', start);
    if (end == std::string_view::npos) end = csvText.size();
    lines.push_back(SplitCsvLine(csvText.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

}  // namespace varko
