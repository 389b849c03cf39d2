#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varko::testing {

struct IconRow {
  std::string name;
  char32_t codePoint;
};

// The icon name table's data file, as the build compiles it in.
inline std::vector<IconRow> ReadIconTable() {
  std::vector<IconRow> rows;
  std::ifstream in(VARKO_SOURCE_DIR "/iconfont/unifont.tsv");
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    auto tab = line.find('\t');
    EXPECT_NE(tab, std::string::npos) << line;
    if (tab == std::string::npos) continue;
    rows.push_back({line.substr(0, tab), static_cast<char32_t>(std::stoul(line.substr(tab + 1), nullptr, 16))});
  }
  return rows;
}

}  // namespace varko::testing
