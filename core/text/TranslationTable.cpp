#include "core/text/TranslationTable.h"

#include "core/text/CsvReader.h"
#include "core/text/TextConverter.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace varko {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Byte offset of the first byte that is not part of valid UTF-8, if any.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t i = 0;
  while (i < length) {
    const std::int64_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return static_cast<std::size_t>(start);
  }
  return std::nullopt;
}

TranslationTable::ParseResult Refuse(std::size_t line, std::string reason) {
  TranslationTable::ParseResult result;
  result.errorLine = line;
  result.error = std::move(reason);
  return result;
}

std::string LineFault(const CsvLine& line) {
  const std::string offset = std::to_string(line.errorOffset + 1);
  switch (line.status) {
    case CsvLineStatus::BrokenQuote:
      return "unclosed quote at column " + offset;
    case CsvLineStatus::TextAfterQuote:
      return "text after a closing quote at column " + offset;
    case CsvLineStatus::TooManyCells:
      return "too many cells from column " + offset;
    case CsvLineStatus::Ok:
      break;
  }
  return {};
}

bool IsBlank(const CsvLine& line) {
  return std::all_of(line.cells.begin(), line.cells.end(),
                     [](const std::string& cell) { return cell.empty(); });
}

}  // namespace

TranslationTable::ParseResult TranslationTable::Parse(std::string_view csvText) {
  if (const auto bad = FirstInvalidUtf8(csvText)) {
    const auto line = static_cast<std::size_t>(
        std::count(csvText.begin(), csvText.begin() + static_cast<std::ptrdiff_t>(*bad), '\n'));
    return Refuse(line + 1, "not UTF-8 text");
  }
  if (csvText.substr(0, kUtf8Bom.size()) == kUtf8Bom) csvText.remove_prefix(kUtf8Bom.size());

  std::size_t lineStart = 0;
  // Cuts the next line off the text, the line feed dropped.
  const auto nextLine = [&csvText, &lineStart]() {
    std::size_t end = csvText.find('\n', lineStart);
    if (end == std::string_view::npos) end = csvText.size();
    const std::string_view line = csvText.substr(lineStart, end - lineStart);
    lineStart = end + 1;
    return CsvReader::SplitCsvLine(line);
  };

  const CsvLine header = nextLine();
  if (header.status != CsvLineStatus::Ok) return Refuse(1, LineFault(header));
  if (header.cells.size() < 2) return Refuse(1, "no column names in the header");

  TranslationTable table;
  constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
  // The named column of each cell position after the key; kNoColumn under an empty header cell.
  std::vector<std::size_t> columnOfCell;
  bool hasLanguage = false;
  for (std::size_t cell = 1; cell < header.cells.size(); ++cell) {
    const std::string& name = header.cells[cell];
    if (name.empty()) {
      columnOfCell.push_back(kNoColumn);
      continue;
    }
    if (table.HasColumn(name)) return Refuse(1, "column \"" + name + "\" named twice");
    columnOfCell.push_back(table._columnNames.size());
    table._columnNames.push_back(name);
    hasLanguage = hasLanguage || std::find(std::begin(LANGUAGE_COLUMNS), std::end(LANGUAGE_COLUMNS),
                                           name) != std::end(LANGUAGE_COLUMNS);
  }
  if (!hasLanguage) return Refuse(1, "no language column");

  table._texts.resize(table._columnNames.size());
  for (std::size_t lineNumber = 2; lineStart <= csvText.size(); ++lineNumber) {
    const CsvLine line = nextLine();
    if (line.status != CsvLineStatus::Ok) return Refuse(lineNumber, LineFault(line));
    if (IsBlank(line)) continue;
    const std::string& key = line.cells.front();
    if (key.empty()) return Refuse(lineNumber, "text without a key");
    for (std::size_t cell = 1; cell < line.cells.size(); ++cell) {
      if (line.cells[cell].empty()) continue;
      if (cell - 1 >= columnOfCell.size() || columnOfCell[cell - 1] == kNoColumn) {
        return Refuse(lineNumber, "text of \"" + key + "\" in a column without a name");
      }
    }
    const std::size_t row = table._keys.size();
    if (!table._rowOfKey.emplace(key, row).second) {
      return Refuse(lineNumber, "key \"" + key + "\" given twice");
    }
    table._keys.push_back(key);
    for (auto& texts : table._texts) texts.emplace_back();
    for (std::size_t cell = 1; cell < line.cells.size(); ++cell) {
      if (line.cells[cell].empty()) continue;
      table._texts[columnOfCell[cell - 1]][row] = TextConverter::ConvertText(line.cells[cell]);
    }
  }

  ParseResult result;
  result.table = std::move(table);
  return result;
}

const std::string* TranslationTable::Find(std::string_view column, std::string_view key) const {
  const auto name = std::find(_columnNames.begin(), _columnNames.end(), column);
  if (name == _columnNames.end()) return nullptr;
  const auto row = _rowOfKey.find(key);
  if (row == _rowOfKey.end()) return nullptr;
  const std::string& text =
      _texts[static_cast<std::size_t>(name - _columnNames.begin())][row->second];
  return text.empty() ? nullptr : &text;
}

bool TranslationTable::HasColumn(std::string_view column) const {
  return std::find(_columnNames.begin(), _columnNames.end(), column) != _columnNames.end();
}

}  // namespace varko
