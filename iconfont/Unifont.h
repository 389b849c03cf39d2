#pragma once

#include <string_view>

namespace varko {

// The icon font's fixed table from icon names ("star") to the one-character texts that show them
// (U+E81A). Built into the program from iconfont/unifont.tsv; read-only, so any thread may use it.
class Unifont {
 public:
  Unifont() = delete;

  // The glyph of the row whose name equals `name` exactly (case-sensitive, no trimming), as UTF-8
  // of one private-use character; the empty text for any other name. Allocates nothing and
  // compares `name` with at most one stored name.
  static std::string_view FindByName(std::string_view name);
  // A missing (null) name yields the empty text.
  static std::string_view FindByName(const char* name);
};

}  // namespace varko
