#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace operator_sim {

// The translation table the simulator serves: the app's built-in table, row for row, with the
// rows of `overrides` (same header, one row a line, matched by key) in place of the built-in
// ones, so the served table has exactly the built-in keys and texts of its own. Nothing when the
// built-in table cannot be read.
std::optional<std::string> BuildTranslationTable(const std::filesystem::path& builtIn,
                                                 const std::filesystem::path& overrides);

}  // namespace operator_sim
