#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varko {

// The parsed translation table: for every named column, a table from key to text. Texts are
// stored as shown (escapes resolved, "<br>" turned into line feeds); empty cells are not stored.
//
// A table is accepted only as a whole. It is refused, with the line and the reason, when it is not
// UTF-8, has no header, names a column twice, names none of the language columns, holds a line
// with a broken quote, text after a closing quote or too many cells, a text without a key, a text
// in a column without a name, or a key twice. Blank lines are skipped.
class TranslationTable {
 public:
  struct ParseResult;

  static constexpr std::string_view LANGUAGE_COLUMNS[] = {"pt_br", "es_pe", "en_us"};

  static ParseResult Parse(std::string_view csvText);

  // The text of `key` in `column`, or null when the column or the key is absent.
  const std::string* Find(std::string_view column, std::string_view key) const;
  bool HasColumn(std::string_view column) const;

  // Named columns in header order, and keys in the order of their lines.
  const std::vector<std::string>& ColumnNames() const { return _columnNames; }
  const std::vector<std::string>& Keys() const { return _keys; }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };

  std::vector<std::string> _columnNames;
  std::vector<std::string> _keys;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> _rowOfKey;
  // _texts[column][row]: the text of a key in a named column, empty when it has none.
  std::vector<std::vector<std::string>> _texts;
};

struct TranslationTable::ParseResult {
  std::optional<TranslationTable> table;
  std::size_t errorLine = 0;  // 1-based line of the first fault; 0 when the table is accepted
  std::string error;
};

}  // namespace varko
